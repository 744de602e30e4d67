/*
 * Builds the power network by distance and moves units through it. OnInitialize enters a building
 * in a shared live list, wires it to its neighbours and, for a source, starts GenerationLoop,
 * which passes one unit per interval to the battery whose turn it is. A wire is recorded at both
 * ends, in the upstream building's wires and in the downstream building's connectedBuildings, so
 * code that adds or drops one side must do the same to the other. Mechanisms pay through
 * connectedBuildings, and OnPostDestroy undoes both sides.
 */
#include "buildings/ElectricityBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "planet/Planet.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldLabel.h"

namespace sv {
namespace {

// The pointers are not owned: OnInitialize adds a building and OnPostDestroy erases it, and code
// that walks the list depends on that pairing.
std::vector<ElectricityBase*>& LiveList() {
  static std::vector<ElectricityBase*> live;
  return live;
}

constexpr int kRain = 1;

// Distance from `point` to a volume (0 inside it).
float DistanceTo(const Collider& c, const Vector3& point) {
  const Collider::Shape s = c.shape();
  const Transform& t = c.transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 local = t.InverseTransformPoint(point) - c.center;
  switch (s.kind) {
    case Collider::Kind::Box: {
      const Vector3 half = s.size * 0.5f;
      // An axis on which the point lies within the box adds nothing. The excess is in local units
      // and is scaled back: half 1, local x 3 and scale 2 give an excess of 2 and a distance of 4.
      const Vector3 q = glm::max(glm::abs(local) - half, Vector3(0));
      return glm::length(q * glm::abs(scale));
    }
    case Collider::Kind::Sphere: {
      // Uneven scale keeps the volume a sphere by taking the largest axis: radius 1 scaled (1, 3,
      // 2) counts as 3.
      const float r =
          s.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
      return std::max(0.0f, glm::distance(point, t.TransformPoint(c.center)) - r);
    }
    default: {
      const Vector3 lo = c.boundsMin(), hi = c.boundsMax();
      return glm::length(glm::max(glm::max(lo - point, point - hi), Vector3(0)));
    }
  }
}

template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T* object) {
  // Dead references go along with the requested one, so a list sheds destroyed buildings whenever
  // something is disconnected.
  std::erase_if(list, [object](const Ref<T>& r) { return !r || r.get() == object; });
}

}  // namespace

const std::vector<ElectricityBase*>& ElectricityBase::Live() {
  return LiveList();
}

bool ElectricityBase::CanWire(ElectricityType from, ElectricityType to) {
  // Links run one step down the chain, so equal types never connect and a source never feeds a
  // mechanism directly.
  return (from == ElectricityType::source && to == ElectricityType::battery) ||
         (from == ElectricityType::battery && to == ElectricityType::mechanism);
}

int32_t ElectricityBase::GetEnergyCount() const {
  // Summed in 64 bits and then capped, because several large stocks could overflow a 32-bit total.
  int64_t sum = 0;
  for (const Ref<ElectricityBase>& b : connectedBuildings)
    if (b) sum += b->energyUnits;
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int32_t ElectricityBase::TryDecreaseEnergy(int32_t energy) {
  int32_t remainder = 0;
  // Asking 7 of a stock of 5 empties it and returns 2, which PayEnergy carries on to the next
  // battery.
  if (energy > energyUnits) {
    remainder = energy - energyUnits;
    energyUnits = 0;
  } else {
    energyUnits -= energy;
  }
  UpdateLabel();
  return remainder;
}

int32_t ElectricityBase::PayEnergy(int32_t energy) {
  // Nothing is rolled back: paying 10 from stocks of 4 and 3 empties both and returns 3. A caller
  // that wants all or nothing must compare with GetEnergyCount first.
  for (const Ref<ElectricityBase>& b : connectedBuildings) {
    if (energy <= 0) break;
    if (b) energy = b->TryDecreaseEnergy(energy);
  }
  return std::max(energy, 0);
}

void ElectricityBase::RefilEnergy() {
  energyUnits = energyUnitsMax;
  if (Type == ElectricityType::battery) UpdateLabel();
}

void ElectricityBase::ConnectWire(ElectricityBase* upstream) {
  if (!upstream) return;
  // A supplier listed twice would be counted twice by GetEnergyCount. RenderWires also calls this
  // for wires it keeps, so repeats are normal.
  for (const Ref<ElectricityBase>& b : connectedBuildings)
    if (b.get() == upstream) return;
  connectedBuildings.emplace_back(upstream);
}

void ElectricityBase::Disconnect(const ElectricityBase* upstream) {
  EraseRef(connectedBuildings, upstream);
}

bool ElectricityBase::Reaches(const ElectricityBase& downstream) const {
  const Vector3 from = transform().position();
  bool any = false;
  // Measured to the nearest volume, limit included, so a large building is reached by its edge
  // even when its centre is too far away.
  for (const Ref<Collider>& ref : downstream.colliders) {
    const Collider* c = ref.get();
    if (!c) continue;
    any = true;
    if (DistanceTo(*c, from) <= wireRadius) return true;
  }
  // The distance between positions counts only for a target without a live collider.
  return !any && glm::distance(from, downstream.transform().position()) <= wireRadius;
}

Vector3 ElectricityBase::WirePoint() const {
  return transform().TransformPoint(wireAnchor);
}

LineRenderer* ElectricityBase::MakeWire(const ElectricityBase& to) {
  LineRenderer* model = wireTemplate.get();
  Transform* parent = model ? model->transform().parent() : &transform();
  // The name matters: RenderWires skips children called Wire when it looks for a template, so a
  // finished wire is not taken as the model.
  GameObject* go = GameObject::Create("Wire", parent, false);
  if (model) go->layer = model->gameObject().layer;
  auto* line = go->AddComponent<LineRenderer>();
  if (model) {
    line->sharedMaterials = model->sharedMaterials;
    line->startWidth = model->startWidth;
    line->endWidth = model->endWidth;
    line->widthMultiplier = model->widthMultiplier;
    line->startColor = model->startColor;
    line->endColor = model->endColor;
  }
  line->useWorldSpace = true;
  line->SetPositions({WirePoint(), to.WirePoint()});
  go->SetActive(true);
  return line;
}

void ElectricityBase::RenderWires() {
  if (!isInitialized || IsRemoved()) return;
  // The first child line not called Wire becomes the template. It is remembered and hidden, since
  // it is a model for copies and connects nothing.
  if (!wireTemplate) {
    for (LineRenderer* line : gameObject().GetComponentsInChildren<LineRenderer>()) {
      if (line->gameObject().name == "Wire") continue;
      wireTemplate.Reset(line);
      line->gameObject().SetActive(false);
      break;
    }
  }
  // Who this building reaches now, by its own reach only. The live list rather than a
  // sphere query: the same test decides a wire here and in RenderInput, so a layout wires
  // the same whatever order it was built in.
  std::vector<ElectricityBase*> targets;
  for (ElectricityBase* other : LiveList())
    if (other != this && !other->IsRemoved() && CanWire(Type, other->Type) && Reaches(*other))
      targets.push_back(other);
  // A wire that stays keeps its line; one that goes takes this building out of the other's
  // upstream list, so the other never draws on it again.
  std::vector<WireUnit> kept;
  for (WireUnit& w : wires) {
    ElectricityBase* other = w.Base.get();
    const bool stays = other && std::find(targets.begin(), targets.end(), other) != targets.end();
    if (stays) {
      if (LineRenderer* line = w.LineRenderer.get())
        line->SetPositions({WirePoint(), other->WirePoint()});
      kept.push_back(std::move(w));
      continue;
    }
    if (other) other->Disconnect(this);
    if (LineRenderer* line = w.LineRenderer.get()) Destroy(&line->gameObject());
  }
  wires.clear();
  // The list is rebuilt in the order of targets, which is the order of initialization, so a new
  // wire can land before a kept one.
  for (ElectricityBase* other : targets) {
    auto it = std::find_if(kept.begin(), kept.end(),
                           [other](const WireUnit& w) { return w.Base.get() == other; });
    if (it != kept.end()) {
      wires.push_back(std::move(*it));
    } else {
      wires.push_back({Ref<ElectricityBase>(other), Ref<LineRenderer>(MakeWire(*other))});
    }
    other->ConnectWire(this);
  }
  // Positions in wires may have shifted, so the old index no longer names the same battery and the
  // turn restarts at the first.
  if (!wires.empty()) transferId = 0;
}

void ElectricityBase::RenderInput() {
  if (!isInitialized || IsRemoved()) return;
  // Every upstream building whose own reach includes this one, whatever this building's
  // own reach is: the wire is the upstream building's to decide.
  for (ElectricityBase* up : LiveList()) {
    if (up == this || up->IsRemoved() || !CanWire(up->Type, Type)) continue;
    // A second entry for the same building would draw another line and give a battery two turns in
    // its source's rotation.
    const bool wired = std::any_of(up->wires.begin(), up->wires.end(),
                                   [this](const WireUnit& w) { return w.Base.get() == this; });
    if (wired || !up->Reaches(*this)) continue;
    up->wires.push_back({Ref<ElectricityBase>(this), Ref<LineRenderer>(up->MakeWire(*this))});
    if (up->transferId < 0) up->transferId = 0;
    ConnectWire(up);
  }
  // A battery also feeds mechanisms, so its own reach is checked after its suppliers'. Nothing
  // lies downstream of a mechanism.
  if (Type != ElectricityType::mechanism) RenderWires();
}

void ElectricityBase::DropWireTo(const ElectricityBase* downstream) {
  // With wires A, B, C and the turn at 2 (C), dropping A lowers the turn to 1, still C. Dropping C
  // instead leaves 2, now past the end, and the turn returns to 0.
  for (size_t i = 0; i < wires.size(); ++i) {
    if (wires[i].Base.get() != downstream && wires[i].Base) continue;
    if (LineRenderer* line = wires[i].LineRenderer.get()) Destroy(&line->gameObject());
    wires.erase(wires.begin() + static_cast<std::ptrdiff_t>(i));
    // The turn passes to the battery that followed the one that went.
    if (transferId > static_cast<int32_t>(i)) --transferId;
    // The next entry has moved into slot i. At i = 0 the unsigned index wraps, and the loop's
    // increment brings it back to 0.
    --i;
  }
  if (transferId >= static_cast<int32_t>(wires.size())) transferId = wires.empty() ? -1 : 0;
}

void ElectricityBase::TransferEnergy() {
  if (transferId < 0 || wires.empty()) return;
  if (transferId >= static_cast<int32_t>(wires.size())) transferId = 0;
  // The turn advances even when the battery is removed or full, so that unit is not offered to the
  // next one.
  if (ElectricityBase* battery = wires[transferId].Base.get(); battery && !battery->IsRemoved())
    battery->RecieveEnergy();
  transferId = (transferId + 1) % static_cast<int32_t>(wires.size());
}

void ElectricityBase::RecieveEnergy() {
  energyUnits = std::min(energyUnits + 1, energyUnitsMax);
  if (Type == ElectricityType::battery) UpdateLabel();
}

void ElectricityBase::UpdateLabel() {
  if (WorldLabel* label = energyText.get()) label->text = std::to_string(energyUnits);
}

void ElectricityBase::OnInitialize() {
  camera.Reset(Camera::main());
  if (std::find(LiveList().begin(), LiveList().end(), this) == LiveList().end())
    LiveList().push_back(this);
  switch (Type) {
    case ElectricityType::mechanism:
      RenderInput();
      break;
    case ElectricityType::battery:
      RenderInput();
      UpdateLabel();
      break;
    case ElectricityType::source:
      RenderWires();
      StartCoroutine(GenerationLoop());
      break;
  }
  OnInitializedElectricityBase();
}

Routine ElectricityBase::GenerationLoop() {
  while (true) {
    // Read once before the wait, so it decides the whole interval: a source switched off midway
    // still delivers that unit, and one switched on while idle finishes the idle second before its
    // first full interval.
    const bool generating = GenerateEnergy;
    float wait = 1.0f;
    if (generating) {
      const Planet* planet = currentPlanet.get();
      const bool rain = planet && planet->GetWeatherType() == kRain;
      ParticleSystem* rainFx = rainEnergyMultiplierParticle.get();
      if (rain) {
        if (rainFx && !rainFx->isPlaying()) rainFx->Play();
        // An energyTime of 4 with a multiplier of 0.5 gives a unit every 2 seconds in rain.
        wait = energyTime * rainEnergyTimeMultiplier;
      } else {
        if (rainFx) rainFx->Stop();
        wait = energyTime;
      }
    }
    // A zero time would spin within one frame.
    co_await Seconds{std::max(wait, 0.01f)};
    if (!generating) continue;
    if (ParticleSystem* fx = energyParticle.get()) fx->Play();
    TransferEnergy();
  }
}

void ElectricityBase::UpdateLabelVisibility() {
  GameObject* canvas = energyCanvas.get();
  if (!canvas || !camera) return;
  Vector3 player;
  // Without a player position the label counts as out of range and is hidden.
  const bool near = playerPosition && playerPosition(player) &&
                    glm::distance(player, transform().position()) < wireRadius;
  if (canvas->activeSelf() != near) canvas->SetActive(near);
}

void ElectricityBase::Update() {
  if (!isInitialized) return;
  if (Type == ElectricityType::battery) UpdateLabelVisibility();
  OnUpdate();
}

std::string ElectricityBase::GetExtraData() const {
  return json::Dump(json::ToValue(SaveData{energyUnits}));
}

void ElectricityBase::LoadExtraData(const std::string& data) {
  // Whatever the file says, the stock ends within 0..capacity: a hand-edited or damaged
  // save must not give a battery more than it holds or a negative count.
  int32_t energy = 0;
  Json j;
  if (data.empty()) {
    energy = 0;
  } else if (!json::TryParse(data, j) || !j.is_object()) {
    Log::Warning("Unreadable energy in building " + Name + ", read as 0: " + data);
  } else if (auto it = j.find("energy"); it != j.end()) {
    if (!it->is_number()) {
      Log::Warning("Energy of building " + Name + " is not a number, read as 0");
    } else {
      // Held as a double so that fractions and huge numbers are dealt with before the cast. With a
      // capacity of 5, 7.9 becomes 5, 3.7 becomes 3 and -2 becomes 0. NaN is tested apart because
      // clamp would let it through.
      const double value = it->get<double>();
      const double max = std::max(0, energyUnitsMax);
      const double clamped = std::isnan(value) ? 0.0 : std::floor(std::clamp(value, 0.0, max));
      if (clamped != value)
        Log::Warning("Energy of building " + Name + " out of range, clamped: " + it->dump());
      energy = static_cast<int32_t>(clamped);
    }
  }
  energyUnits = energy;
  UpdateLabel();
}

void ElectricityBase::CopyStateTo(BuildingBase& fresh) const {
  BuildingBase::CopyStateTo(fresh);
  if (auto* e = dynamic_cast<ElectricityBase*>(&fresh)) {
    e->energyUnits = energyUnits;
    e->GenerateEnergy = GenerateEnergy;
  }
}

void ElectricityBase::OnPostDestroy() {
  // Off the list first, so a neighbour that re-wires no longer finds this building.
  std::erase(LiveList(), this);
  // Hidden at once: its volumes no longer count in any overlap.
  gameObject().SetActive(false);
  // Every wire to it goes, and nothing keeps it: upstream buildings drop their wire (and
  // the turn moves on), downstream ones forget it as a supplier.
  for (const Ref<ElectricityBase>& up : connectedBuildings)
    if (up) up->DropWireTo(this);
  for (WireUnit& w : wires) {
    if (ElectricityBase* down = w.Base.get()) down->Disconnect(this);
    if (LineRenderer* line = w.LineRenderer.get()) Destroy(&line->gameObject());
  }
  wires.clear();
  connectedBuildings.clear();
  // A negative turn makes TransferEnergy return at once.
  transferId = -1;
}

}  // namespace sv
