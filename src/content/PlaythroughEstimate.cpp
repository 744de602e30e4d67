/*
 * Plays the main quest branch in order and estimates the seconds each quest takes, while tracking
 * the player's stock, buildings and planet. MainBranch() resets that state and hands each quest to
 * QuestSeconds(), which turns it into gathering, crafting, building or travel. These steps call
 * one another: a building or recipe acquires its ingredients, which may in turn be mined, crafted
 * at a station built first, or looted. Stock and buildings carry over, so the order of calls
 * changes the result. Mine(), Craft() and Loot() answer -1 when they cannot supply the item.
 */
#include "content/PlaythroughEstimate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/ContentDatabase.h"

namespace sv {
namespace {

// Bounds the recursion from Acquire() through Craft() back to Acquire(), so recipes that need each
// other still end; past this depth an item costs no time.
constexpr int kMaxDepth = 8;
constexpr float kDialogSeconds = 20;       // about 250 characters read at 15 a second, then a tap
constexpr float kBoardSeconds = 5;         // walk into the ship
constexpr float kRefuelSeconds = 2;        // one tap per cell
constexpr float kTakeOffSeconds = 10;
constexpr float kPickPlanetSeconds = 3;
constexpr float kLandingSeconds = 5.75f;   // blink delay and descent

// The expected count of one loot entry: a draw in [lowest, highest], truncated.
float ExpectedCount(const RandomItemDataDef& e) {
  float lo = e.RandomCountMin, hi = e.RandomCountMax;
  // Also keeps the division by hi - lo below from dividing by zero.
  if (hi <= lo) return std::floor(lo);
  // Mean of floor(u) for u uniform in [lo, hi].
  float sum = 0;
  // Weights each whole k by the part of the range that truncates to it. For 1 to 3, k = 1 and k =
  // 2 each cover a length of 1, giving (1 + 2) / 2 = 1.5; k = 3 covers no length.
  for (float k = std::floor(lo); k <= hi; k += 1) {
    float a = std::max(lo, k), b = std::min(hi, k + 1);
    if (b > a) sum += k * (b - a);
  }
  return sum / (hi - lo);
}

}  // namespace

PlaythroughEstimate::PlaythroughEstimate(const ContentDatabase& db) : db_(db) {}

float PlaythroughEstimate::WalkTo(float distance) const { return distance / db_.Player().agentSpeed; }

float PlaythroughEstimate::NearestDistance(const std::string& planet, int deposits) const {
  const PlanetDef* p = db_.FindPlanet(planet);
  if (!p || deposits <= 0) return 0;
  // Shares the walkable area evenly among the deposits and walks half the side of one share.
  // Radius 20 with 10 deposits gives about 352 square units each, a side of 18.8, and 12.2 units
  // after the path factor.
  float area = 4 * std::numbers::pi_v<float> * p->Radius * p->Radius * kWalkableShare;
  return 0.5f * std::sqrt(area / deposits) * kPathFactor;
}

float PlaythroughEstimate::Mine(const std::string& item, int count, const std::string& planet) {
  const PlanetDef* p = db_.FindPlanet(planet);
  if (!p || count <= 0) return count <= 0 ? 0 : -1;
  int deposits = 0;
  const SpawnableDef* best = nullptr;
  for (const SpawnableSettingsDef& s : p->settings) {
    const SpawnableDef* d = db_.FindSpawnable(s.Spawnable);
    if (!d || d->Kind != SpawnableKind::Ore || !d->itemToCollect || d->itemToCollect->Data != item) continue;
    // Every ore kind that gives the item counts toward the density, but the yield comes from the
    // richest kind alone.
    deposits += s.MaxCount;
    if (!best || d->itemToCollect->Count * d->maxHealth > best->itemToCollect->Count * best->maxHealth) best = d;
  }
  if (!best || deposits == 0) return -1;
  int perHit = best->itemToCollect->Count;
  // Hits and visits round up. Needing 10 at 3 per hit takes 4 hits, and with a health of 3 that is
  // 2 visits. All 12 go into held_, so the spare 2 lower a later need.
  int hits = (count + perHit - 1) / perHit;
  int health = std::max(1, static_cast<int>(best->maxHealth));
  int visits = (hits + health - 1) / health;
  held_[item] += hits * perHit;
  return hits + visits * (kConnectSeconds + WalkTo(NearestDistance(planet, deposits)));
}

float PlaythroughEstimate::Loot(const std::string& item, int count) {
  for (const PlanetDef& p : db_.Planets()) {
    for (const SpawnableSettingsDef& s : p.settings) {
      const SpawnableDef* box = db_.FindSpawnable(s.Spawnable);
      if (!box || box->Kind != SpawnableKind::LootBox || s.MaxCount <= 0) continue;
      const LootTableDef* table = db_.FindLootTable(box->LootTable);
      if (!table) continue;
      for (const RandomItemDataDef& e : table->lootItems) {
        float perBox = e.Item == item ? e.Chance * ExpectedCount(e) : 0;
        if (perBox <= 0) continue;
        // A chance of 0.5 and a count of 1 to 3 average 0.75 per box, so 2 items take 3 boxes.
        // Only the wanted count is added to held_.
        int boxes = static_cast<int>(std::ceil(count / perBox));
        held_[item] += count;
        return boxes * (WalkTo(NearestDistance(p.planetName, s.MaxCount)) + kCrateOpenSeconds);
      }
    }
  }
  return -1;
}

// Does not look in built_, so a second Build quest pays again; EnsureStation() and EnsurePower()
// make that check before calling.
float PlaythroughEstimate::Build(const std::string& name, int depth) {
  const BuildingDef* b = db_.FindBuilding(name);
  if (!b) return 0;
  float t = kPlaceSeconds;
  // A drill or turret without power is only a statue.
  if (b->Kind == BuildingKind::Drill || b->Kind == BuildingKind::Turret) t += EnsurePower(depth);
  for (const ItemStackDef& s : b->Receipt) t += Acquire(s.Data, s.Count, depth + 1);
  // Acquire() can return without supplying anything, so a count may drop below zero here. It then
  // acts as a debt, which the next Acquire() of that item adds to its need.
  for (const ItemStackDef& s : b->Receipt) held_[s.Data] -= s.Count;
  built_.insert({planet_, name});
  return t;
}

float PlaythroughEstimate::EnsureStation(const std::string& station, int depth) {
  if (built_.count({planet_, station})) return 0;
  return Build(station, depth);
}

float PlaythroughEstimate::EnsurePower(int depth) {
  if (built_.count({planet_, "#power"})) return 0;
  // Marked before anything is built: a panel or battery may need a powered recipe, and Craft()
  // would then call back into this method without end.
  built_.insert({planet_, "#power"});
  float t = 0;
  for (BuildingKind kind : {BuildingKind::SolarPanel, BuildingKind::Battery}) {
    for (const BuildingDef& b : db_.Buildings()) {
      if (b.Kind != kind) continue;
      if (!built_.count({planet_, b.Name})) t += Build(b.Name, depth);
      break;
    }
  }
  return t;
}

float PlaythroughEstimate::Craft(const std::string& item, int count, int depth) {
  if (count <= 0) return 0;
  // Prefer a station already standing here; else a recipe without power whose ingredients
  // this planet has; else the first recipe.
  const RecipeDef* choice = nullptr;
  std::string station;
  // Each pass keeps the first recipe it accepts, and once choice is set the later passes change
  // nothing, so the order of the calls is the order of preference.
  auto consider = [&](auto accept) {
    for (const StationRecipesDef& s : db_.Stations())
      for (const RecipeDef& r : s.itemsToCraft)
        if (!choice && r.Data == item && accept(s, r)) {
          choice = &r;
          station = s.Building;
        }
  };
  consider([&](const StationRecipesDef& s, const RecipeDef&) { return built_.count({planet_, s.Building}) > 0; });
  consider([&](const StationRecipesDef&, const RecipeDef& r) {
    if (r.EnergyCost > 0) return false;
    return std::all_of(r.receipt.begin(), r.receipt.end(), [&](const ItemStackDef& s) {
      const PlanetDef* p = db_.FindPlanet(planet_);
      if (!p) return false;
      for (const SpawnableSettingsDef& set : p->settings) {
        const SpawnableDef* d = db_.FindSpawnable(set.Spawnable);
        if (d && d->Kind == SpawnableKind::Ore && d->itemToCollect && d->itemToCollect->Data == s.Data) return true;
      }
      return false;
    });
  });
  consider([](const StationRecipesDef&, const RecipeDef&) { return true; });
  if (!choice) return -1;

  int crafts = (count + choice->Count - 1) / choice->Count;
  float t = EnsureStation(station, depth);
  if (choice->EnergyCost > 0) t += EnsurePower(depth);
  for (const ItemStackDef& s : choice->receipt) t += Acquire(s.Data, s.Count * crafts, depth + 1);
  for (const ItemStackDef& s : choice->receipt) held_[s.Data] -= s.Count * crafts;
  held_[item] += crafts * choice->Count;

  float crafting = crafts * db_.Crafting().CraftTime;
  float panelSeconds = 3;
  for (const BuildingDef& b : db_.Buildings())
    if (b.Kind == BuildingKind::SolarPanel) panelSeconds = b.energyTime;
  // Charging runs alongside crafting, so only the excess is waited for. 2 crafts of 15 energy at 3
  // seconds a unit need 90 seconds; if crafting takes 60, another 30 are added.
  float energyWait = crafts * choice->EnergyCost * panelSeconds - crafting;
  return t + crafting + std::max(0.0f, energyWait);
}

// The count is the total stock wanted, not an amount to add. The first source that works supplies
// the whole need; one that answers -1 has left held_ as it was, so the next starts from the same
// stock.
float PlaythroughEstimate::Acquire(const std::string& item, int count, int depth) {
  int have = held_[item];
  if (have >= count || depth > kMaxDepth) return 0;
  int need = count - have;
  float t = Mine(item, need, planet_);
  if (t >= 0) return t;
  t = Craft(item, need, depth);
  if (t >= 0) return t;
  // Not to be had here: carried from the nearest planet that has it in the ground.
  for (const PlanetDef& p : db_.Planets())
    if ((t = Mine(item, need, p.planetName)) >= 0) return t;
  t = Loot(item, need);
  return std::max(0.0f, t);
}

float PlaythroughEstimate::Fly(const std::string& planet) {
  float t = 0;
  const std::string& fuel = db_.Player().fuelItem;
  // Fuel is sought before planet_ changes, so the planet being left is searched first.
  t += Acquire(fuel, 1, 0);
  held_[fuel] -= 1;
  t += kBoardSeconds + kRefuelSeconds + kTakeOffSeconds + kPickPlanetSeconds + kLandingSeconds;
  planet_ = planet;
  return t;
}

float PlaythroughEstimate::QuestSeconds(const QuestDef& q, size_t) {
  if (q.questType == QuestType::FullscreenDialog) return kDialogSeconds;
  auto action = db_.ResolveAction(q.actionName);
  if (!action) return 0;
  auto heldCounts = [&](const std::string& item) {
    return q.SkipOnHaveItems && q.SkipOnHaveItems->Data == item ? held_[item] : 0;
  };
  switch (action->kind) {
    case QuestActionKind::Mine: {
      int need = q.NeedActions - heldCounts(action->subject);
      // Asking for the held amount plus the need brings in fresh items: with 3 held and 5 needed,
      // the target is 8. If SkipOnHaveItems names this item, the 3 count, and the target is 5.
      return need <= 0 ? 0 : Acquire(action->subject, held_[action->subject] + need, 0);
    }
    case QuestActionKind::Craft:
      // Calls Craft() directly, because Acquire() would try mining first.
      return std::max(0.0f, Craft(action->subject, q.NeedActions - heldCounts(action->subject), 0));
    case QuestActionKind::Build:
      return Build(action->subject, 0);
    case QuestActionKind::Enter:
      return kBoardSeconds;
    case QuestActionKind::OnOrbit: {
      const std::string& fuel = db_.Player().fuelItem;
      float t = Acquire(fuel, 1, 0);
      held_[fuel] -= 1;
      // Fuel and take-off are paid here, so the next On quest charges only for choosing a planet
      // and landing.
      inOrbit_ = true;
      return t + kRefuelSeconds + kTakeOffSeconds;
    }
    case QuestActionKind::On: {
      if (inOrbit_) {
        inOrbit_ = false;
        planet_ = action->subject;
        return kPickPlanetSeconds + kLandingSeconds;
      }
      return Fly(action->subject);
    }
    case QuestActionKind::Locate: {
      const PlanetDef* p = db_.FindPlanet(planet_);
      float r = p ? p->Radius : 20;
      // Assumes the landmark lies a quarter of the way round the planet.
      return WalkTo(std::numbers::pi_v<float> / 2 * r * kPathFactor);
    }
  }
  return 0;
}

std::vector<QuestTime> PlaythroughEstimate::MainBranch() {
  std::vector<QuestTime> out;
  held_.clear();
  built_.clear();
  inOrbit_ = false;
  planet_ = db_.Planets().empty() ? std::string() : db_.Planets().front().planetName;
  for (const ItemStackDef& s : db_.Player().startInventory) held_[s.Data] += s.Count;
  const QuestBranchDef* main = db_.MainBranch();
  if (!main) return out;
  for (size_t i = 0; i < main->questData.size(); ++i) {
    const QuestDef& q = main->questData[i];
    float t = QuestSeconds(q, i);
    out.push_back({main->LocalizationID(i), q.actionName, t, planet_});
  }
  return out;
}

}  // namespace sv
