#include "keyverdicts.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace {

// The copy keeps the modifiers as they were given: QKeyEvent::modifiers() turns a modifier key's
// own modifier over (an Alt press reads as one with Alt), and a copy made from it would read
// turned over twice, so that Qt's menu bar would take a tap of Alt for its keyboard mode.
std::unique_ptr<QKeyEvent> CopyKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers given = static_cast<const QInputEvent&>(key).modifiers();
  auto copy = std::make_unique<QKeyEvent>(key.type(), key.key(), given, key.nativeScanCode(),
                                          key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                          key.isAutoRepeat(), static_cast<quint16>(key.count()),
                                          key.device());
  copy->setTimestamp(key.timestamp());
  return copy;
}

}  // namespace

TKeyVerdicts::TKeyVerdicts()
    : TKeyVerdicts([](QObject& receiver, std::unique_ptr<QKeyEvent> key) {
        QCoreApplication::postEvent(&receiver, key.release());
      }) {}

TKeyVerdicts::TKeyVerdicts(TDeliver deliver) : FDeliver(std::move(deliver)) {}

std::uint64_t TKeyVerdicts::Hold(QObject& receiver, const QKeyEvent& key) {
  const std::uint64_t number = FNext++;
  FHeld.push_back({number, QPointer<QObject>(&receiver), CopyKey(key), TVerdict::Waiting});
  return number;
}

void TKeyVerdicts::Decide(std::uint64_t key, bool taken) {
  const auto held = std::find_if(FHeld.begin(), FHeld.end(),
                                 [key](const THeldKey& each) { return each.Number == key; });
  if (held == FHeld.end() || held->Verdict != TVerdict::Waiting) return;
  held->Verdict = taken ? TVerdict::Taken : TVerdict::Left;
  while (!FHeld.empty() && FHeld.front().Verdict != TVerdict::Waiting) {
    THeldKey next = std::move(FHeld.front());
    FHeld.pop_front();
    if (next.Verdict == TVerdict::Left && next.Receiver)
      FDeliver(*next.Receiver, std::move(next.Key));
  }
}
