#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "keyverdicts.h"

namespace {

// Three keys, A, B and C, held in that order; the screen reader's verdicts come in the order of
// each case, and after each verdict the keys delivered so far are as listed.
struct TVerdictStep {
  int Key;  // 0 for A, 1 for B, 2 for C; another number is a verdict on no held key.
  bool Taken;
  std::string DeliveredSoFar;
};

struct TVerdictCase {
  const char* Name;
  std::vector<TVerdictStep> Steps;
};

const TVerdictCase VerdictCases[] = {
    {"in order, none taken", {{0, false, "A"}, {1, false, "AB"}, {2, false, "ABC"}}},
    {"in reverse order", {{2, false, ""}, {1, false, ""}, {0, false, "ABC"}}},
    {"the middle one taken, late", {{2, false, ""}, {0, false, "A"}, {1, true, "AC"}}},
    {"the first one taken, last", {{1, false, ""}, {2, false, ""}, {0, true, "BC"}}},
    {"all taken", {{0, true, ""}, {2, true, ""}, {1, true, ""}}},
    {"a second verdict, and one on no key, change nothing",
     {{0, false, "A"}, {0, true, "A"}, {7, false, "A"}, {2, true, "A"}, {1, false, "AB"}}},
};

QKeyEvent Key(char letter) {
  const int key = Qt::Key_A + (letter - 'A');
  return {QEvent::KeyPress,
          key,
          Qt::NoModifier,
          38U + static_cast<quint32>(letter - 'A'),
          static_cast<quint32>(key + 0x20),
          0,
          QString(QChar(letter).toLower())};
}

TEST(KeyVerdicts, EachKeyWaitsForItsOwnVerdictAndTheKeysGoOnInTheirOrder) {
  for (const TVerdictCase& verdictCase : VerdictCases) {
    SCOPED_TRACE(verdictCase.Name);
    QObject receiver;
    std::string delivered;
    TKeyVerdicts keys([&](QObject& to, std::unique_ptr<QKeyEvent> key) {
      EXPECT_EQ(&to, &receiver);
      delivered += static_cast<char>('A' + (key->key() - Qt::Key_A));
    });
    std::vector<std::uint64_t> numbers;
    for (const char letter : {'A', 'B', 'C'}) numbers.push_back(keys.Hold(receiver, Key(letter)));
    for (const TVerdictStep& step : verdictCase.Steps) {
      const std::uint64_t number = step.Key < 3 ? numbers[static_cast<std::size_t>(step.Key)] : 99;
      keys.Decide(number, step.Taken);
      EXPECT_EQ(delivered, step.DeliveredSoFar) << "after the verdict on key " << step.Key;
    }
  }
}

// Records the keys that reach it.
class TKeyRecorder : public QObject {
 public:
  struct TSeen {
    int Key;
    QString Text;
    quint32 ScanCode;
    quint32 VirtualKey;
    bool Spontaneous;
  };
  std::vector<TSeen> Seen;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::event(event);
    const auto* key = static_cast<QKeyEvent*>(event);
    Seen.push_back({key->key(), key->text(), key->nativeScanCode(), key->nativeVirtualKey(),
                    event->spontaneous()});
    return true;
  }
};

TEST(KeyVerdicts, AKeyLeftIsPostedAsACopyThatIsNotHeldAgainAndOneWhoseReceiverIsGoneIsDropped) {
  TKeyVerdicts keys;
  TKeyRecorder receiver;
  auto gone = std::make_unique<TKeyRecorder>();
  const std::uint64_t first = keys.Hold(*gone, Key('A'));
  const std::uint64_t second = keys.Hold(receiver, Key('B'));
  gone.reset();
  keys.Decide(second, false);
  keys.Decide(first, false);
  EXPECT_EQ(keys.Held(), 0U);
  EXPECT_TRUE(receiver.Seen.empty()) << "posted, not sent at once";
  QCoreApplication::sendPostedEvents(&receiver);
  ASSERT_EQ(receiver.Seen.size(), 1U);
  const TKeyRecorder::TSeen& seen = receiver.Seen.front();
  EXPECT_EQ(seen.Key, Qt::Key_B);
  EXPECT_EQ(seen.Text, QStringLiteral("b"));
  EXPECT_EQ(seen.ScanCode, 39U);
  EXPECT_EQ(seen.VirtualKey, static_cast<quint32>(Qt::Key_B + 0x20));
  EXPECT_FALSE(seen.Spontaneous);
}

// A modifier key's own modifier is turned over when read (an Alt press reads as one with Alt); the
// copy must read as the key did, or Qt's menu bar takes a tap of Alt for its keyboard mode.
TEST(KeyVerdicts, ACopyOfAModifierKeyReadsAsTheKeyDid) {
  const QKeyEvent keys[] = {
      {QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier, 64, 0xffe9, 0},
      {QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9, 8},
      {QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 50, 0xffe1, 0},
      {QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, 38, 0x61, 4, QStringLiteral("a")},
  };
  for (const QKeyEvent& key : keys) {
    SCOPED_TRACE(key.key());
    QObject receiver;
    std::unique_ptr<QKeyEvent> copy;
    TKeyVerdicts verdicts(
        [&copy](QObject&, std::unique_ptr<QKeyEvent> delivered) { copy = std::move(delivered); });
    verdicts.Decide(verdicts.Hold(receiver, key), false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->type(), key.type());
    EXPECT_EQ(copy->modifiers(), key.modifiers());
    EXPECT_EQ(copy->nativeModifiers(), key.nativeModifiers());
  }
}

}  // namespace
