/*
 * Turns the parsed JSON of the content files into definition structs and appends them to the
 * database's lists. Each ContentParser method handles one file: it wraps the root in a
 * JsonFieldReader, sends arrays of definitions through ForEachObject, and opens a further reader
 * for each nested object. Problems go into the shared error list and reading carries on, so a
 * single load can report many of them. A definition is stored even when some of its fields were
 * rejected. Readers end with Finish, after the last field has been asked for.
 */
#include "content/ContentParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "content/ContentDatabase.h"
#include "content/JsonFieldReader.h"

namespace sv {
namespace {

using Json = nlohmann::ordered_json;
// Ceiling for health, damage and rain emission.
constexpr float kBig = 1e6f;
// Ceiling for item counts, energy amounts, drill storage and the number of actions a quest needs.
constexpr int kMaxCount = 100000;

// A value that is not an object gives back a default stack instead of stopping the load. minCount
// is both the lowest count allowed and the fallback; the callers here leave it at 1.
ItemStackDef ReadStack(const Json& j, const std::string& file, const std::string& path, ContentErrors& errors,
                       int minCount = 1) {
  ItemStackDef s;
  if (!JsonFieldReader::ExpectObject(j, file, path, errors)) return s;
  JsonFieldReader r(j, file, path, errors);
  s.Data = r.String("Data");
  r.SetOwner("item", s.Data);
  s.Count = r.Int("Count", minCount, kMaxCount, minCount);
  r.Finish();
  return s;
}

// Adds one stack per array element, even for an element that is not an object, so the result is
// empty only when the array is empty or there is no array. The "is empty" checks on receipts rely
// on this.
std::vector<ItemStackDef> ReadStacks(JsonFieldReader& r, const char* key) {
  std::vector<ItemStackDef> out;
  if (const Json* a = r.Array(key)) {
    for (size_t i = 0; i < a->size(); ++i) out.push_back(ReadStack((*a)[i], r.File(), r.ElementPath(key, i), r.Errors()));
  }
  return out;
}

// Gives nothing when there is no object under the key, which lets callers tell "no item" from a
// stack with default values.
std::optional<ItemStackDef> ReadOptionalStack(JsonFieldReader& r, const char* key) {
  if (const Json* o = r.ObjectOrNull(key)) return ReadStack(*o, r.File(), r.FieldPath(key), r.Errors());
  return std::nullopt;
}

// Calls `each(element, path)` for every object in the array `key` of `r`.
template <typename F>
void ForEachObject(JsonFieldReader& r, const char* key, F each) {
  const Json* a = r.Array(key);
  if (!a) return;
  for (size_t i = 0; i < a->size(); ++i) {
    // The path uses the element's place in the file, so skipped elements still count: in an array
    // holding a number and then an object, the object is reported as element [1].
    std::string path = r.ElementPath(key, i);
    if (JsonFieldReader::ExpectObject((*a)[i], r.File(), path, r.Errors())) each((*a)[i], path);
  }
}

// Leaves `out` untouched when the word is unknown, so a building with a misspelled Type keeps the
// default, mechanism.
bool ParseElectricityType(const std::string& s, ElectricityKind& out) {
  if (s == "source") out = ElectricityKind::source;
  else if (s == "battery") out = ElectricityKind::battery;
  else if (s == "mechanism") out = ElectricityKind::mechanism;
  else return false;
  return true;
}

// As with the electricity type, `out` changes only on a match, and the comparison is
// case-sensitive: "Ore" is accepted, "ore" is not.
bool ParseSpawnableKind(const std::string& s, SpawnableKind& out) {
  static const std::pair<const char*, SpawnableKind> kinds[] = {
      {"Ore", SpawnableKind::Ore},   {"LootBox", SpawnableKind::LootBox}, {"Prop", SpawnableKind::Prop},
      {"Landmark", SpawnableKind::Landmark}, {"Worm", SpawnableKind::Worm}, {"RedSphere", SpawnableKind::RedSphere}};
  for (auto& [name, kind] : kinds) {
    if (s == name) {
      out = kind;
      return true;
    }
  }
  return false;
}

// Reads the quest events under `key` in file order. An event with an unknown action is reported
// but still added with the default action, so the list keeps one entry per object in the file.
std::vector<QuestEventDef> ReadEvents(JsonFieldReader& r, const char* key) {
  std::vector<QuestEventDef> out;
  ForEachObject(r, key, [&](const Json& e, const std::string& path) {
    JsonFieldReader er(e, r.File(), path, r.Errors());
    QuestEventDef ev;
    std::string action = er.String("Action");
    if (action == "UnlockItem") ev.Action = QuestEventAction::UnlockItem;
    else if (action == "AddNavigationTo") ev.Action = QuestEventAction::AddNavigationTo;
    else if (action == "ShowHitPermanent") ev.Action = QuestEventAction::ShowHitPermanent;
    else if (!action.empty())
      er.Error(er.FieldPath("Action"),
               fmt::format("'{}' is not one of UnlockItem, AddNavigationTo, ShowHitPermanent", action));
    ev.Target = er.String("Target");
    er.Finish();
    out.push_back(ev);
  });
  return out;
}

}  // namespace

void ContentParser::Items(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  ForEachObject(top, "items", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    ItemDef item;
    // Read as optional and then tested here, so that an absent name and an empty one end in the
    // same message, "missing".
    item.Name = r.OptionalString("Name");
    if (item.Name.empty()) r.Error(r.FieldPath("Name"), "missing");
    // Set as soon as the name is known, so that messages about the fields below can say which item
    // they concern, in the style of "for planet 'p_ice'". Reading another field before this would
    // lose that.
    r.SetOwner("item", item.Name);
    item.id = r.OptionalString("id");
    if (item.id.empty()) r.RangeError(r.FieldPath("id"), "missing");
    item.Description = r.String("Description", true);
    item.Image = r.String("Image");
    item.Color = r.String("Color");
    // Items without a Behavior keep the optional unset. The nested reader gets the item as its
    // owner too, because the message should name the item and not only the path.
    if (const Json* b = r.ObjectOrNull("Behavior")) {
      JsonFieldReader br(*b, file, r.FieldPath("Behavior"), errors_);
      br.SetOwner("item", item.Name);
      ItemBehaviorDef behavior;
      behavior.Type = br.String("Type");
      // HealBehavior is the one type accepted. A further type needs a change here, and
      // healthPoints below is read whatever the type is.
      if (!behavior.Type.empty() && behavior.Type != "HealBehavior")
        br.Error(br.FieldPath("Type"), fmt::format("'{}' is not a known behaviour (HealBehavior)", behavior.Type));
      behavior.healthPoints = br.Float("healthPoints", 1, 1000);
      br.Finish();
      item.Behavior = behavior;
    }
    r.Finish();
    // Stored even with errors, so that a lookup by this item's name still finds it and other files
    // do not seem to refer to nothing.
    db_.items_.push_back(item);
  });
  top.Finish();
}

// Fills the crafting times and the list of stations. The recipes are not attached to buildings
// here; LoadFromTexts copies them over once the files have been read.
void ContentParser::Recipes(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  db_.crafting_.CraftTime = top.Float("CraftTime", 0, 3600, 30);
  db_.crafting_.instantCraftingTimeConst = top.Float("instantCraftingTimeConst", 0, 36000, 600);
  ForEachObject(top, "stations", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    StationRecipesDef station;
    station.Building = r.String("Building");
    r.SetOwner("station", station.Building);
    ForEachObject(r, "itemsToCraft", [&](const Json& rj, const std::string& rpath) {
      JsonFieldReader rr(rj, file, rpath, errors_);
      RecipeDef recipe;
      recipe.Data = rr.String("Data");
      // The owner text becomes "recipe of" plus the product, since a recipe has no name of its
      // own.
      rr.SetOwner("recipe of", recipe.Data);
      recipe.Count = rr.Int("Count", 1, kMaxCount, 1);
      recipe.EnergyCost = rr.Int("EnergyCost", 0, kMaxCount);
      recipe.receipt = ReadStacks(rr, "receipt");
      // Has keeps a missing receipt from also being called empty; only a receipt that is present
      // and holds nothing gets this message.
      if (rr.Has("receipt") && recipe.receipt.empty()) rr.RangeError(rr.FieldPath("receipt"), "is empty");
      rr.Finish();
      station.itemsToCraft.push_back(recipe);
    });
    r.Finish();
    db_.stations_.push_back(station);
  });
  top.Finish();
}

void ContentParser::Buildings(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  ForEachObject(top, "buildings", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    BuildingDef b;
    b.Name = r.String("Name");
    r.SetOwner("building", b.Name);
    std::string kind = r.String("Kind");
    // An unknown kind leaves the default, Monument, so none of the kind-specific fields below are
    // read for it.
    if (auto k = ParseBuildingKind(kind)) b.Kind = *k;
    else if (!kind.empty())
      r.Error(r.FieldPath("Kind"), fmt::format("'{}' is not a building kind", kind));
    b.Color = r.String("Color");
    b.Receipt = ReadStacks(r, "Receipt");
    if (r.Has("Receipt") && b.Receipt.empty()) r.RangeError(r.FieldPath("Receipt"), "is empty: nothing may be free");
    b.Image = r.OptionalString("Image");
    b.positionOffset = r.Vec3("positionOffset");
    b.rotationOffset = r.Vec3("rotationOffset");

    // Reads what the six electric kinds have in common. Fields that belong to a single kind follow
    // after the switch, each behind its own test, and Finish can then reject a field that the kind
    // does not have, such as drillRadius on a Battery.
    switch (b.Kind) {
      case BuildingKind::CraftStation:
      case BuildingKind::SolarPanel:
      case BuildingKind::Generator:
      case BuildingKind::Battery:
      case BuildingKind::Drill:
      case BuildingKind::Turret: {
        b.electric = true;
        std::string type = r.String("Type");
        if (!type.empty() && !ParseElectricityType(type, b.Type))
          r.Error(r.FieldPath("Type"), fmt::format("'{}' is not one of source, battery, mechanism", type));
        // The kind already settles the type: SolarPanel and Generator are sources, Battery is a
        // battery, the other three are mechanisms. A Drill written as "battery" parses without
        // trouble but differs from the expected mechanism, so it is reported.
        ElectricityKind expected = b.Kind == BuildingKind::SolarPanel || b.Kind == BuildingKind::Generator
                                       ? ElectricityKind::source
                                       : b.Kind == BuildingKind::Battery ? ElectricityKind::battery
                                                                         : ElectricityKind::mechanism;
        if (!type.empty() && b.Type != expected)
          r.RangeError(r.FieldPath("Type"), fmt::format("'{}' does not fit a {}", type, ToString(b.Kind)));
        b.wireRadius = r.Float("wireRadius", 0.5f, 50, 1);
        b.energyUnitsMax = r.Int("energyUnitsMax", 0, kMaxCount);
        // Decided by the Type that was read, not by the kind. A Drill wrongly written as "source"
        // gets the mismatch message above, and its energyTime is still read as a source's would
        // be.
        if (b.Type == ElectricityKind::source) {
          b.energyTime = r.Float("energyTime", 0.1f, 3600, 1);
          b.rainEnergyTimeMultiplier = r.Float("rainEnergyTimeMultiplier", 0.1f, 100, 1);
        }
        // The range above starts at 0 because the other electric kinds may have no storage; a
        // battery is the exception.
        if (b.Kind == BuildingKind::Battery && b.energyUnitsMax < 1)
          r.RangeError(r.FieldPath("energyUnitsMax"), "a battery must hold at least 1 unit");
        break;
      }
      default:
        break;
    }
    if (b.Kind == BuildingKind::SolarPanel) b.sunVisibilityThreshold = r.Float("sunVisibilityThreshold", -1, 1, 0.5f);
    if (b.Kind == BuildingKind::Drill) {
      b.drillRadius = r.Float("drillRadius", 0.5f, 50, 1);
      b.miningTime = r.Float("miningTime", 0.1f, 3600, 1);
      b.storage = r.Int("storage", 1, kMaxCount, 1);
      b.energyPerMinedItem = r.Int("energyPerMinedItem", 0, kMaxCount);
    }
    if (b.Kind == BuildingKind::Turret) {
      b.searchRadius = r.Float("searchRadius", 0.5f, 100, 10);
      b.findTargetDelay = r.Float("findTargetDelay", 0.05f, 60, 1);
      b.damage = r.Float("damage", 0, kBig);
      b.shotEnergyCost = r.Int("shotEnergyCost", 0, kMaxCount);
    }
    if (b.Kind == BuildingKind::Beacon) b.BeaconName = r.String("BeaconName", true);
    if (b.Kind == BuildingKind::Ship) {
      b.maxFuel = r.Int("maxFuel", 1, 1000, 1);
      b.currentFuel = r.Int("currentFuel", 0, 1000);
      // Each fuel value has passed its own range by now, but those ranges do not know of each
      // other: 12 units with a maxFuel of 10 passes both and is caught only here.
      if (b.currentFuel > b.maxFuel)
        r.RangeError(r.FieldPath("currentFuel"), fmt::format("{} is above maxFuel {}", b.currentFuel, b.maxFuel));
      b.triggerRadius = r.Float("triggerRadius", 0.5f, 50, 1);
      // A sweep of 0 leaves the climb no direction to end in, and the ship tips over.
      b.debugPathDistance = r.Float("debugPathDistance", 1, 180, 10);
      if (const Json* curve = r.Array("takeOffCurve")) {
        for (size_t k = 0; k < curve->size(); ++k) {
          const Json& key = (*curve)[k];
          // The size is tested before the elements, because indexing a const JSON array past its
          // end is undefined. A malformed key is skipped, and the test of the whole curve then
          // runs on the keys that remain.
          if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            r.Error(r.ElementPath("takeOffCurve", k), "expected [time, value]");
            continue;
          }
          b.takeOffCurve.push_back({key[0].get<float>(), key[1].get<float>()});
        }
        // The orbit starts where the curve's last value puts the ship; a curve that does not
        // run from (0, 0) to (1, 1) in time order makes the ship jump.
        const auto& c = b.takeOffCurve;
        // Only a step back in time counts as disorder. Keys at 0, 0.5, 0.5, 1 pass, while 0, 0.6,
        // 0.5, 1 do not.
        bool ordered = std::is_sorted(c.begin(), c.end(), [](const Vector2& a, const Vector2& z) { return a.x < z.x; });
        // The size test has to come first, since front and back on an empty vector are undefined.
        // Comparing floats exactly works here because 0 and 1 have exact float values.
        if (c.size() < 2 || c.front() != Vector2(0, 0) || c.back() != Vector2(1, 1) || !ordered)
          r.RangeError(r.FieldPath("takeOffCurve"), "must run in time order from [0, 0] to [1, 1]");
      }
    }
    r.Finish();
    db_.buildings_.push_back(b);
  });
  top.Finish();
}

namespace {

// Shared by Spawns and Enemies; `enemies` tells which of the two files is being read. It picks the
// word used in messages and the kinds that are welcome. Finish is left to the caller, who owns the
// reader.
SpawnableDef ReadSpawnable(JsonFieldReader& r, bool enemies) {
  SpawnableDef s;
  s.ID = r.String("ID");
  r.SetOwner(enemies ? "enemy" : "spawnable", s.ID);
  std::string kind = r.String("Kind");
  if (!kind.empty() && !ParseSpawnableKind(kind, s.Kind))
    r.Error(r.FieldPath("Kind"), fmt::format("'{}' is not a spawnable kind", kind));
  // A known kind in the wrong file is still read in full, and the message names the file it
  // belongs in: a Worm in spawns.json is sent to enemies.json if its definition says it comes from
  // there.
  if (!kind.empty() && s.FromEnemiesFile() != enemies)
    r.Error(r.FieldPath("Kind"), enemies ? fmt::format("'{}' belongs in spawns.json", kind)
                                         : fmt::format("'{}' belongs in enemies.json", kind));
  s.Model = r.String("Model");
  s.Color = r.String("Color");
  s.AccentColor = r.String("AccentColor");
  s.SpawnOffset = r.Float("SpawnOffset", -5, 5);
  // Health, sounds, loot and movement are read only for the kinds that use them. Prop and Landmark
  // fall to the default case and have just the common fields above.
  switch (s.Kind) {
    case SpawnableKind::Ore:
      s.maxHealth = r.Float("maxHealth", 1, kBig, 1);
      s.itemToCollect = ReadOptionalStack(r, "itemToCollect");
      // An ore must yield something, while a worm may leave itemToCollect out.
      if (!s.itemToCollect) r.RangeError(r.FieldPath("itemToCollect"), "an ore must yield an item");
      s.breakSound = r.String("breakSound");
      s.collectSound = r.String("collectSound");
      break;
    case SpawnableKind::LootBox:
      s.LootTable = r.String("LootTable");
      break;
    case SpawnableKind::Worm:
      s.maxHealth = r.Float("maxHealth", 1, kBig, 1);
      s.itemToCollect = ReadOptionalStack(r, "itemToCollect");
      s.breakSound = r.String("breakSound");
      s.parts = r.Int("parts", 2, 64, 2);
      s.speed = r.Float("speed", 0.1f, 100, 5);
      s.turnSpeed = r.Float("turnSpeed", 0.1f, 100, 5);
      s.distanceBetweenParts = r.Float("distanceBetweenParts", 0.05f, 20, 1);
      break;
    case SpawnableKind::RedSphere:
      s.maxHealth = r.Float("maxHealth", 1, kBig, 1);
      s.breakSound = r.String("breakSound");
      s.agentSpeed = r.Float("agentSpeed", 0.1f, 100, 1);
      s.angryRadius = r.Float("angryRadius", 0, 100, 6);
      break;
    default:
      break;
  }
  return s;
}

}  // namespace

// Appends to spawnables_ and spawnableSources_ together, one entry each, so that index i in one
// list describes index i in the other. Adding to one without the other would attach messages to
// the wrong file and path.
void ContentParser::Spawns(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  ForEachObject(top, "spawnables", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    db_.spawnables_.push_back(ReadSpawnable(r, false));
    db_.spawnableSources_.emplace_back(file, path);
    r.Finish();
  });
  top.Finish();
}

void ContentParser::Enemies(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  ForEachObject(top, "enemies", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    db_.spawnables_.push_back(ReadSpawnable(r, true));
    db_.spawnableSources_.emplace_back(file, path);
    r.Finish();
  });
  top.Finish();
}

void ContentParser::Loot(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  ForEachObject(top, "lootTables", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    LootTableDef table;
    table.Name = r.String("Name");
    ForEachObject(r, "lootItems", [&](const Json& ej, const std::string& epath) {
      JsonFieldReader er(ej, file, epath, errors_);
      RandomItemDataDef e;
      e.Item = er.String("Item");
      // The entry's owner is its table, not its item, because the same item may be listed in
      // several tables.
      er.SetOwner("loot table", table.Name);
      e.Chance = er.Float("Chance", 0, 1);
      const Json* rc = er.Array("RandomCount");
      if (rc) {
        // A RandomCount of another length or with a non-number keeps the default bounds; the
        // short-circuit also avoids indexing a pair that is not there.
        if (rc->size() != 2 || !(*rc)[0].is_number() || !(*rc)[1].is_number()) {
          er.Error(er.FieldPath("RandomCount"), "expected [lowest, highest]");
        } else {
          e.RandomCountMin = (*rc)[0].get<float>();
          e.RandomCountMax = (*rc)[1].get<float>();
          if (e.RandomCountMin < 0)
            er.RangeError(er.FieldPath("RandomCount"), fmt::format("lowest {} is below 0", e.RandomCountMin));
          // Equal bounds are allowed, so [2, 2] passes, while [3, 1] is reported as highest 1
          // below lowest 3. This test is separate from the one above, so [-1, -2] gets both
          // messages.
          if (e.RandomCountMax < e.RandomCountMin)
            er.RangeError(er.FieldPath("RandomCount"),
                          fmt::format("highest {} is below lowest {}", e.RandomCountMax, e.RandomCountMin));
        }
      }
      er.Finish();
      table.lootItems.push_back(e);
    });
    r.Finish();
    db_.lootTables_.push_back(table);
  });
  top.Finish();
}

// Fills the system settings, meaning the sun and the flight planets, and then the list of planets.
void ContentParser::Planets(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  if (const Json* sun = top.ObjectOrNull("Sun")) {
    JsonFieldReader sr(*sun, file, "Sun", errors_);
    db_.system_.SunForward = sr.Vec3("Forward");
    // A vector this short has no usable direction. The same limit is applied to each planet's
    // SpawnDirection below.
    if (Vec3::Magnitude(db_.system_.SunForward) < 1e-5f) sr.Error(sr.FieldPath("Forward"), "is the zero vector");
    sr.Finish();
  } else {
    top.Error("Sun", "missing");
  }
  if (const Json* fp = top.Array("FlightPlanets")) {
    for (size_t i = 0; i < fp->size(); ++i) {
      // A value that is not a string is reported and left out, so the stored list can be shorter
      // than the array in the file.
      if ((*fp)[i].is_string()) db_.system_.FlightPlanets.push_back((*fp)[i].get<std::string>());
      else top.Error(top.ElementPath("FlightPlanets", i), "expected a planet name");
    }
  }
  ForEachObject(top, "planets", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    PlanetDef p;
    p.planetName = r.String("planetName");
    r.SetOwner("planet", p.planetName);
    p.PlanetSprite = r.String("PlanetSprite");
    p.planetID = r.Int("planetID", 0, 63);
    p.Position = r.Vec3("Position");
    p.SpawnDirection = r.Vec3("SpawnDirection");
    if (Vec3::Magnitude(p.SpawnDirection) < 1e-5f) r.RangeError(r.FieldPath("SpawnDirection"), "is the zero vector");
    p.Radius = r.Float("Radius", 5, 200, 5);
    p.IcosphereSubdivisions = r.Int("IcosphereSubdivisions", 0, 6);
    p.SmoothNormals = r.Bool("SmoothNormals");
    p.Rotate = r.Bool("Rotate");
    p.TurnSpeed = r.Float("TurnSpeed", -360, 360);
    ForEachObject(r, "Colors", [&](const Json& cj, const std::string& cpath) {
      JsonFieldReader cr(cj, file, cpath, errors_);
      cr.SetOwner("planet", p.planetName);
      ColorSettingDef c;
      c.name = cr.String("name");
      c.color = cr.Rgba("color");
      cr.Finish();
      p.Colors.push_back(c);
    });
    // The ranges are those the generator's test panel draws from: the scale at which the
    // terrain steps look like terrain (sizes and heights in units of the radius).
    p.DrawShore = r.Bool("DrawShore");
    // Each Min range ends where its Max range begins: shore widths meet at 0.05, continent sizes
    // at 0.5, land heights at 0.05, mountain heights at 0.1 and bump factors at 1.01. Values
    // inside their ranges therefore cannot have a minimum above the maximum, and no separate
    // comparison is made. Letting two ranges overlap would make one necessary.
    p.MinShoreWidth = r.Float("MinShoreWidth", 0.01f, 0.05f, 0.01f);
    p.MaxShoreWidth = r.Float("MaxShoreWidth", 0.05f, 0.15f, 0.05f);
    p.MaxAmountOfContinents = r.Int("MaxAmountOfContinents", 0, 14);
    p.ContinentsMinSize = r.Float("ContinentsMinSize", 0.1f, 0.5f, 0.1f);
    p.ContinentsMaxSize = r.Float("ContinentsMaxSize", 0.5f, 1, 0.5f);
    p.MinLandExtrusionHeight = r.Float("MinLandExtrusionHeight", 0.01f, 0.05f, 0.01f);
    p.MaxLandExtrusionHeight = r.Float("MaxLandExtrusionHeight", 0.05f, 1, 0.05f);
    p.MaxAmountOfMountains = r.Float("MaxAmountOfMountains", 1, 18, 1);
    p.MountainBaseSize = r.Float("MountainBaseSize", 0.1f, 1, 0.1f);
    p.MinMountainHeight = r.Float("MinMountainHeight", 0.01f, 0.1f, 0.01f);
    p.MaxMountainHeight = r.Float("MaxMountainHeight", 0.1f, 0.5f, 0.1f);
    p.MinBumpFactor = r.Float("MinBumpFactor", 0.75f, 1.01f, 1);
    p.MaxBumpFactor = r.Float("MaxBumpFactor", 1.01f, 1.25f, 1.01f);
    // A planet without a weather object keeps the optional unset, which differs from weather with
    // an emission of 0.
    if (const Json* w = r.ObjectOrNull("weather")) {
      JsonFieldReader wr(*w, file, r.FieldPath("weather"), errors_);
      wr.SetOwner("planet", p.planetName);
      WeatherDef weather;
      weather.startRainEmission = wr.Float("startRainEmission", 0, kBig);
      weather.startCloudsColor = wr.Rgba("startCloudsColor");
      wr.Finish();
      p.weather = weather;
    }
    ForEachObject(r, "spawnableObjects", [&](const Json& sj, const std::string& spath) {
      JsonFieldReader sr(sj, file, spath, errors_);
      SpawnableObjectsDef s;
      s.Object = sr.String("Object");
      sr.SetOwner("planet", p.planetName);
      s.Count = sr.Int("Count", 0, 10000);
      s.Chance = sr.Float("Chance", 0, 1);
      s.AffectNavmesh = sr.Bool("AffectNavmesh");
      sr.Finish();
      p.spawnableObjects.push_back(s);
    });
    ForEachObject(r, "settings", [&](const Json& sj, const std::string& spath) {
      JsonFieldReader sr(sj, file, spath, errors_);
      SpawnableSettingsDef s;
      s.Spawnable = sr.String("Spawnable");
      sr.SetOwner("planet", p.planetName);
      s.MaxCount = sr.Int("MaxCount", 0, 500);
      // MaxCount has to be read before this line because it is the upper bound: with a MaxCount of
      // 20, a NearSpawn of 25 is out of range. When the field is absent, NearSpawn is 0.
      s.NearSpawn = sr.OptionalInt("NearSpawn", 0, s.MaxCount).value_or(0);
      sr.Finish();
      p.settings.push_back(s);
    });
    r.Finish();
    db_.planets_.push_back(p);
  });
  top.Finish();
}

// Reads the branches and, inside each, its quests in file order, so an index into questData
// matches the quest's position in the file.
void ContentParser::Quests(const Json& root, const std::string& file) {
  JsonFieldReader top(root, file, "", errors_);
  ForEachObject(top, "branches", [&](const Json& j, const std::string& path) {
    JsonFieldReader r(j, file, path, errors_);
    QuestBranchDef b;
    b.ID = r.Int("ID", 0, 999);
    // A branch is identified by a number, which is turned into text because the owner is given as
    // a string.
    r.SetOwner("branch", std::to_string(b.ID));
    b.Header = r.String("Header");
    // -1 is the lowest value accepted and also the fallback.
    b.AdPerQuest = r.Int("AdPerQuest", -1, 1000, -1);
    // Stays unset when the field is absent, so that a start at quest 0 can be told from no start
    // at all.
    b.StartWithMainQuest = r.OptionalInt("StartWithMainQuest", 0, 10000);
    ForEachObject(r, "questData", [&](const Json& qj, const std::string& qpath) {
      JsonFieldReader qr(qj, file, qpath, errors_);
      QuestDef q;
      q.actionName = qr.String("actionName", true);
      q.Description = qr.String("Description", true);
      std::string type = qr.String("questType");
      // An unknown type is reported and leaves questType at its default; the rest of the quest is
      // still read, so its other problems show up in the same load.
      if (type == "FullscreenDialog") q.questType = QuestType::FullscreenDialog;
      else if (type == "Task") q.questType = QuestType::Task;
      else if (!type.empty())
        qr.Error(qr.FieldPath("questType"), fmt::format("'{}' is not FullscreenDialog or Task", type));
      // A quest needs at least one action, so 0 is out of range.
      q.NeedActions = qr.Int("NeedActions", 1, kMaxCount, 1);
      q.SkipOnHaveItems = ReadOptionalStack(qr, "SkipOnHaveItems");
      q.OnTaskLoaded = ReadEvents(qr, "OnTaskLoaded");
      q.OnCompleted = ReadEvents(qr, "OnCompleted");
      qr.Finish();
      b.questData.push_back(q);
    });
    r.Finish();
    db_.branches_.push_back(b);
  });
  top.Finish();
}

// The file's top object is the player itself, so one reader covers it and the values are written
// straight into the database with no list in between.
void ContentParser::Player(const Json& root, const std::string& file) {
  JsonFieldReader r(root, file, "", errors_);
  db_.player_.maxHealth = r.Float("maxHealth", 1, 10000, 100);
  db_.player_.agentSpeed = r.Float("agentSpeed", 0.1f, 100, 4);
  db_.player_.fuelItem = r.String("fuelItem");
  db_.player_.startInventory = ReadStacks(r, "startInventory");
  r.Finish();
}

// As with the player, the root object is the definition. Names and shots are appended in file
// order.
void ContentParser::Cutscene(const Json& root, const std::string& file) {
  JsonFieldReader r(root, file, "", errors_);
  CutsceneDef& c = db_.cutscene_;
  c.Duration = r.Float("Duration", 1, 600, 1);
  c.SkipAfter = r.Float("SkipAfter", 0, 600);
  if (const Json* objects = r.Array("cutsceneObjects")) {
    for (size_t i = 0; i < objects->size(); ++i) {
      // A bad entry is skipped, but the index in its message is still its position in the file.
      if ((*objects)[i].is_string()) c.cutsceneObjects.push_back((*objects)[i].get<std::string>());
      else r.Error(r.ElementPath("cutsceneObjects", i), "expected a name");
    }
  }
  ForEachObject(r, "shots", [&](const Json& j, const std::string& path) {
    JsonFieldReader sr(j, file, path, errors_);
    CutsceneShotDef shot;
    shot.Start = sr.Float("Start", 0, 600);
    // The lower bound of 0.1 keeps a shot from having no length.
    shot.Duration = sr.Float("Duration", 0.1f, 600, 1);
    shot.Camera = sr.String("Camera");
    shot.Focus = sr.String("Focus");
    shot.Shake = sr.Float("Shake", 0, 20);
    // A shot may go without a sound, whereas Camera, Focus and Action are read as ordinary
    // strings.
    shot.Sound = sr.OptionalString("Sound");
    shot.Action = sr.String("Action");
    sr.Finish();
    c.shots.push_back(shot);
  });
  r.Finish();
}

}  // namespace sv
