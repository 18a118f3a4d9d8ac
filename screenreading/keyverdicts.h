#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

// Keys held while a screen reader decides on each whether it takes the key for itself. Each key
// waits for its own verdict, and the keys go on in the order they came: a key still waiting holds
// back the ones after it, even those already decided. A key the screen reader leaves is delivered
// as a copy to the object that received it; one it takes is dropped.
class TKeyVerdicts {
 public:
  // Delivers a copy of a key (the callee owns it) to its receiver.
  using TDeliver = std::function<void(QObject& receiver, std::unique_ptr<QKeyEvent> key)>;

  // By default a key is posted to its receiver: posted, not sent spontaneously, it is not held
  // again.
  TKeyVerdicts();
  explicit TKeyVerdicts(TDeliver deliver);

  // Holds a copy of key, received by receiver; returns the number the verdict is given by.
  std::uint64_t Hold(QObject& receiver, const QKeyEvent& key);
  // The verdict on held key number key: taken by the screen reader, or left for the program.
  // Delivers every key at the head of the line that has its verdict.
  void Decide(std::uint64_t key, bool taken);
  std::size_t Held() const { return FHeld.size(); }

 private:
  enum class TVerdict { Waiting, Taken, Left };
  struct THeldKey {
    std::uint64_t Number;
    QPointer<QObject> Receiver;
    std::unique_ptr<QKeyEvent> Key;
    TVerdict Verdict;
  };

  TDeliver FDeliver;
  std::deque<THeldKey> FHeld;
  std::uint64_t FNext = 1;
};
