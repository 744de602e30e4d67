/*
 * Checks that the content can be played through by working out, quest by quest, what a player
 * could have by then. Walk() applies a main quest's unlocks, lets Close() grow the state until
 * nothing more can be gained, and asks CheckQuest() whether the quest is possible. The snapshots
 * it keeps on the way serve to test the side branches. Last, it looks for content that stays out
 * of reach and for planets where a player could be stuck. The state records what can be had, not
 * how many, so amounts and time play no part.
 */
#include "content/ProgressionWalker.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/ContentDatabase.h"

namespace sv {
namespace {

bool Has(const std::set<std::string>& set, const std::string& v) { return set.count(v) > 0; }

// Compares names only: an item that can be had at all is taken to cover any count. An empty list
// passes.
template <typename Stacks>
bool AllHeld(const Stacks& stacks, const std::set<std::string>& items) {
  return std::all_of(stacks.begin(), stacks.end(), [&](const ItemStackDef& s) { return Has(items, s.Data); });
}

}  // namespace

bool ProgressionWalker::RecipeCraftable(const RecipeDef& recipe, const ProgressState& state) const {
  if (!AllHeld(recipe.receipt, state.items)) return false;
  if (recipe.EnergyCost == 0) return true;
  // The whole cost has to fit in the battery: 30 energy fails with a capacity of 25 even when
  // there is power.
  return state.powered && recipe.EnergyCost <= state.batteryCapacity;
}

void ProgressionWalker::Close(ProgressState& state, bool fly) const {
  // Repeats until a full pass adds nothing, since a late step can feed an earlier one. Ore may pay
  // for a station in pass one, which then crafts a part the ship needs; pass two finds the ship
  // buildable and opens new planets, and pass three gains their ore. The state only grows and the
  // content is finite, so the loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    auto gain = [&](const std::string& item) {
      if (!item.empty() && state.items.insert(item).second) grew = true;
    };
    auto gainSpawnable = [&](const std::string& id) {
      const SpawnableDef* s = db_.FindSpawnable(id);
      if (!s) return;
      if (s->itemToCollect && s->itemToCollect->Count > 0) gain(s->itemToCollect->Data);
      if (s->Kind == SpawnableKind::LootBox) {
        if (const LootTableDef* t = db_.FindLootTable(s->LootTable))
          for (const RandomItemDataDef& e : t->lootItems)
            // The drawn count is truncated: a highest count below 1 never gives anything.
            if (e.Chance > 0 && e.RandomCountMax >= 1) gain(e.Item);
      }
    };
    for (const PlanetDef& p : db_.Planets()) {
      if (!Has(state.planets, p.planetName)) continue;
      for (const SpawnableSettingsDef& s : p.settings)
        if (s.MaxCount > 0) gainSpawnable(s.Spawnable);
      for (const SpawnableObjectsDef& s : p.spawnableObjects)
        if (s.Count > 0 && s.Chance > 0) gainSpawnable(s.Object);
    }

    bool source = false;
    for (const BuildingDef& b : db_.Buildings()) {
      if (!Has(state.unlocked, b.Name) || !AllHeld(b.Receipt, state.items)) continue;
      if (state.buildable.insert(b.Name).second) grew = true;
      if (b.electric && b.Type == ElectricityKind::source) source = true;
      // Capacity is that of the largest single battery, not a sum: 10 and 25 give 25.
      if (b.Kind == BuildingKind::Battery && b.energyUnitsMax > state.batteryCapacity) {
        state.batteryCapacity = b.energyUnitsMax;
        grew = true;
      }
    }
    bool powered = source && state.batteryCapacity > 0;
    if (powered != state.powered) {
      state.powered = powered;
      grew = true;
    }

    for (const BuildingDef& b : db_.Buildings()) {
      if (b.Kind != BuildingKind::CraftStation || !Has(state.buildable, b.Name)) continue;
      for (const RecipeDef& r : b.itemsToCraft)
        if (RecipeCraftable(r, state)) gain(r.Data);
    }

    bool ship = std::any_of(db_.Buildings().begin(), db_.Buildings().end(), [&](const BuildingDef& b) {
      return b.Kind == BuildingKind::Ship && Has(state.buildable, b.Name);
    });
    bool canFly = ship && Has(state.items, db_.Player().fuelItem);
    if (canFly != state.canFly) {
      state.canFly = canFly;
      grew = true;
    }
    // With fly false the state stays on the planets it came with, though canFly is still worked
    // out.
    if (fly && state.canFly)
      for (const std::string& p : db_.System().FlightPlanets)
        if (state.planets.insert(p).second) grew = true;
  }
}

// Returns an empty string when the quest is possible, otherwise the reason. It derives nothing
// itself, so the state must have been through Close() first.
std::string ProgressionWalker::CheckQuest(const QuestDef& quest, const ProgressState& state) const {
  if (quest.questType == QuestType::FullscreenDialog) return {};
  auto action = db_.ResolveAction(quest.actionName);
  if (!action) return "the action names nothing";
  const std::string& subject = action->subject;
  switch (action->kind) {
    case QuestActionKind::Mine:
      if (!Has(state.items, subject)) return fmt::format("item '{}' cannot be had yet", subject);
      return {};
    case QuestActionKind::Craft:
      for (const BuildingDef& b : db_.Buildings()) {
        if (b.Kind != BuildingKind::CraftStation || !Has(state.buildable, b.Name)) continue;
        for (const RecipeDef& r : b.itemsToCraft)
          if (r.Data == subject && RecipeCraftable(r, state)) return {};
      }
      return fmt::format("no buildable station can craft '{}' yet", subject);
    case QuestActionKind::Build:
    case QuestActionKind::Enter:
      if (!Has(state.unlocked, subject)) return fmt::format("building '{}' is not unlocked yet", subject);
      if (!Has(state.buildable, subject)) return fmt::format("the cost of '{}' cannot be paid yet", subject);
      return {};
    case QuestActionKind::OnOrbit:
      if (!state.canFly) return "no ship with fuel can be had yet";
      return {};
    case QuestActionKind::On:
      if (!Has(state.planets, subject)) return fmt::format("planet '{}' cannot be reached yet", subject);
      return {};
    case QuestActionKind::Locate:
      for (const PlanetDef& p : db_.Planets()) {
        if (!Has(state.planets, p.planetName)) continue;
        // A landmark must be placed for certain: a Chance of 0.5 fails here, although Close()
        // accepts it as a source of items.
        for (const SpawnableObjectsDef& s : p.spawnableObjects)
          if (s.Object == subject && s.Count >= 1 && s.Chance >= 1) return {};
      }
      return fmt::format("'{}' is not placed on any planet that can be reached yet", subject);
  }
  return "unknown action";
}

// Adds names to unlocked and nothing else; what they make possible shows only after the next
// Close().
void ProgressionWalker::Apply(const QuestDef& quest, bool loaded, ProgressState& state) const {
  for (const QuestEventDef& e : loaded ? quest.OnTaskLoaded : quest.OnCompleted)
    if (e.Action == QuestEventAction::UnlockItem) state.unlocked.insert(e.Target);
}

std::vector<ProgressionIssue> ProgressionWalker::Walk() {
  std::vector<ProgressionIssue> issues;
  const QuestBranchDef* main = db_.MainBranch();
  if (!main || db_.Planets().empty()) {
    // The value -1 stands in for branch and quest when an issue belongs to neither.
    issues.push_back({-1, -1, "there is no main branch or no planet"});
    return issues;
  }

  // The player wakes on the first planet with the starting inventory.
  ProgressState state;
  state.planets.insert(db_.Planets().front().planetName);
  for (const ItemStackDef& s : db_.Player().startInventory) state.items.insert(s.Data);

  // snapshots[i]: what can be had while main quest i is current (after its OnTaskLoaded).
  std::vector<ProgressState> snapshots;
  auto label = [](const QuestBranchDef& b, size_t i) {
    return fmt::format("{} '{}'", b.LocalizationID(i), b.questData[i].actionName);
  };
  for (size_t i = 0; i < main->questData.size(); ++i) {
    const QuestDef& q = main->questData[i];
    // Unlocks from OnTaskLoaded help the quest itself, those from OnCompleted only later ones. A
    // quest that fails the check still applies its OnCompleted unlocks, so later quests do not
    // fail merely for lack of them.
    Apply(q, true, state);
    Close(state, true);
    snapshots.push_back(state);
    if (std::string why = CheckQuest(q, state); !why.empty())
      issues.push_back({0, static_cast<int>(i), label(*main, i) + ": " + why});
    Apply(q, false, state);
  }
  // Adds the time after the last main quest: 3 quests give 4 snapshots. The list is therefore
  // never empty, which size() - 1 below depends on.
  Close(state, true);
  snapshots.push_back(state);

  // A side branch runs beside the main one: each of its quests must become possible at its
  // start or at some later main quest, and its own unlocks help only itself.
  for (const QuestBranchDef& side : db_.Branches()) {
    if (side.ID == 0 || !side.StartWithMainQuest) continue;
    // A start beyond the main branch is cut to the last snapshot: with 4 snapshots, 10 becomes 3.
    size_t at = std::min<size_t>(*side.StartWithMainQuest, snapshots.size() - 1);
    std::set<std::string> ownUnlocks;
    for (size_t i = 0; i < side.questData.size(); ++i) {
      const QuestDef& q = side.questData[i];
      for (const QuestEventDef& e : q.OnTaskLoaded)
        if (e.Action == QuestEventAction::UnlockItem) ownUnlocks.insert(e.Target);
      std::string why;
      bool done = false;
      for (size_t m = at; m < snapshots.size() && !done; ++m) {
        // Works on a copy, so this branch's unlocks do not leak into the snapshots other branches
        // are tested against.
        ProgressState s = snapshots[m];
        s.unlocked.insert(ownUnlocks.begin(), ownUnlocks.end());
        Close(s, true);
        why = CheckQuest(q, s);
        if (why.empty()) {
          done = true;
          // The next side quest cannot come before this one, so its search starts at this
          // snapshot.
          at = m;
        }
      }
      // The reason kept is the one from the last snapshot, where the most can be had. The search
      // position stays put and the remaining quests are still checked.
      if (!done) issues.push_back({side.ID, static_cast<int>(i), label(side, i) + ": " + why + ", ever"});
      for (const QuestEventDef& e : q.OnCompleted)
        if (e.Action == QuestEventAction::UnlockItem) ownUnlocks.insert(e.Target);
    }
  }

  // Content nobody can ever reach is a mistake too: an item no ore, crate or recipe gives,
  // or a building no quest unlocks.
  ProgressState everything = snapshots.back();
  // Branches without a StartWithMainQuest were skipped above, but their unlocks count here.
  for (const QuestBranchDef& b : db_.Branches())
    for (const QuestDef& q : b.questData) {
      Apply(q, true, everything);
      Apply(q, false, everything);
    }
  Close(everything, true);
  for (const ItemDef& item : db_.Items())
    if (!Has(everything.items, item.Name))
      issues.push_back({-1, -1, fmt::format("item '{}' can never be had", item.Name)});
  for (const BuildingDef& b : db_.Buildings())
    if (!Has(everything.unlocked, b.Name))
      issues.push_back({-1, -1, fmt::format("building '{}' is never unlocked", b.Name)});

  // Passes the unlocks of the main branch alone, so a ship that only a side quest unlocks is not
  // demanded.
  CheckStranding(issues, snapshots.back().unlocked);
  return issues;
}

void ProgressionWalker::CheckStranding(std::vector<ProgressionIssue>& issues,
                                       const std::set<std::string>& unlocked) const {
  // A player can stand on any planet of the flight list with an empty tank, or respawn there
  // without the ship (death keeps half the inventory, and the ship stays where it landed).
  // Each planet must then offer, from its own ground and crates, both fuel and a new ship.
  for (const std::string& name : db_.System().FlightPlanets) {
    // A new state for each planet leaves out the starting inventory and whatever other planets
    // gave.
    ProgressState s;
    s.planets.insert(name);
    s.unlocked = unlocked;
    // Flying is off; otherwise a ship with fuel would open the other planets, and their ore would
    // hide a shortage on this one.
    Close(s, false);
    if (!Has(s.items, db_.Player().fuelItem))
      issues.push_back({-1, -1, fmt::format("planet '{}': fuel '{}' cannot be made from what it offers", name,
                                            db_.Player().fuelItem)});
    for (const BuildingDef& b : db_.Buildings())
      if (b.Kind == BuildingKind::Ship && Has(unlocked, b.Name) && !Has(s.buildable, b.Name))
        issues.push_back({-1, -1, fmt::format("planet '{}': ship '{}' cannot be built from what it offers", name, b.Name)});
  }
}

}  // namespace sv
