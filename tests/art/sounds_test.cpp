#include "art/sounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "match/direct_fight.h"
#include "platform/headless.h"
#include "app/game.h"

namespace {

// Samples at 44100 a second. The game times every sound by its length alone
// ("is playing"), before any is made, so these decide how fights go.
const std::map<std::string, std::size_t>& expectedLengths() {
  static const std::map<std::string, std::size_t> lengths = {
      {"soundSelect", 3969},           {"soundRoundOne", 66150},        {"soundFight", 41895},
      {"soundPlayer1Wins", 97020},     {"soundPlayer2Wins", 97020},     {"soundFlawlessVictory", 79380},
      {"soundKi", 15435},              {"soundKiExplotion", 39690},     {"soundHit1", 9261},
      {"soundHit2", 11466},            {"soundHit3", 13671},            {"soundHit4", 15876},
      {"soundBlock", 11025},           {"soundCombo", 19845},           {"soundMiss1", 10584},
      {"soundMiss2", 13230},           {"soundMiss3", 15876},           {"soundJump", 8820},
      {"soundGrounded", 7056},         {"soundTeleport", 17640},        {"soundHitToGround", 26460},
      {"soundDead", 48510},            {"soundChargeOrn", 70560},       {"soundChargeOrn2", 70560},
      {"soundChargeGod", 70560},       {"soundChargeBlue", 70560},      {"soundChargeBlueFenn", 61740},
      {"Player2soundChargeBlueFenn", 61740}, {"soundDrask", 79380},     {"soundDraskHold", 114660},
      {"soundThalm", 30870},           {"soundSpecialStart", 19845},    {"soundSpecialRelease", 39690},
      {"music2", 2721600},  // 36 bars of four beats at 140 a minute
  };
  return lengths;
}

TEST(SoundLengths, EverySoundIsRegisteredAtTheLengthItIsMadeWith) {
  eng::Sounds sounds;
  art::installSounds(sounds);
  ASSERT_EQ(static_cast<std::size_t>(sounds.count()), expectedLengths().size());
  for (const auto& [name, length] : expectedLengths()) {
    const eng::SoundId id = sounds.find(name);
    ASSERT_TRUE(id.valid()) << name;
    EXPECT_EQ(sounds.get(id).samples.size(), length) << name;
    // Made as it stands, without being cut or padded to the registered length
    // (the theme alone is left to the catalogue's own checks: it takes long).
    if (name != art::kFightMusic) {
      EXPECT_EQ(art::makeSound(name).samples.size(), length) << name;
    }
  }
}

// Start-up and a fight without a sound device make no sound at all: only
// their lengths count there. In a process of its own, since sounds once made
// are shared by the whole process.
TEST(SoundLengthsDeathTest, AFightWithoutSoundMakesNoSound) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        eng::HeadlessRunner runner(duel::setupGame, 3);
        runner.step();
        duel::enterFightDirectly(runner.engine(), duel::DirectFight{});
        int played = 0;
        for (int i = 0; i < 300; ++i) {
          runner.step();
          for (const eng::SoundCall& c : runner.lastSoundCalls()) played += c.kind == eng::SoundCall::Kind::Play;
        }
        const eng::Sounds& sounds = runner.engine().sounds();
        int made = 0;
        for (int i = 0; i < sounds.count(); ++i) made += sounds.get(eng::SoundId(i)).samples.made();
        std::exit(played >= 2 && made == 0 ? 0 : 10 + made);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
