// Preloaded by scripts/sanitize: dlclose() keeps every library mapped. System libraries that
// the game loads and unloads (the Mesa GL driver behind SDL) keep a few allocations until
// exit; once the library is unmapped, LeakSanitizer can no longer name it, so those leaks
// could not be told from ours. With the library still mapped, scripts/sanitize.supp can.
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
