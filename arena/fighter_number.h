#pragma once
// Fighter numbers: screens, rooms and the match globals name character object
// types by number. 0-15 player one's characters, 16-23 the player-two fighters
// and 24-39 the computer opponents. The number is a plain value; the types
// behind the numbers are the fighters' own business.
#include <compare>
#include <optional>
#include <string_view>

namespace duel {

class FighterNumber {
 public:
  constexpr explicit FighterNumber(int value) : value_(value) {}
  constexpr int value() const { return value_; }
  constexpr bool inRange() const { return value_ >= 0 && value_ < kCount; }
  constexpr bool playerOneSide() const { return value_ >= 0 && value_ <= 15; }
  constexpr bool playerTwoFighter() const { return value_ >= 16 && value_ <= 23; }
  constexpr bool computerOpponent() const { return value_ >= 24 && value_ <= 39; }
  constexpr auto operator<=>(const FighterNumber&) const = default;

  static constexpr int kCount = 40;

 private:
  int value_;
};

// The object type name that number n stands for ("objPlayer1Fighter1" for 0).
std::string_view fighterTypeName(FighterNumber n);
// The number whose listed name is `name`, if any.
std::optional<FighterNumber> fighterNumberOf(std::string_view name);

namespace fighter_numbers {
inline constexpr FighterNumber objPlayer1Fighter1{0};
inline constexpr FighterNumber objPlayer1Fighter2{1};
inline constexpr FighterNumber objQuenlarIxa1{2};
inline constexpr FighterNumber objDashel1{3};
inline constexpr FighterNumber objTorvikIxa1{4};
inline constexpr FighterNumber objSelwyk1{5};
inline constexpr FighterNumber objOrbec1{6};
inline constexpr FighterNumber objLucrane1{7};
inline constexpr FighterNumber objRamselOrn41{8};
inline constexpr FighterNumber objKarthul1{9};
inline constexpr FighterNumber objImvara1{10};
inline constexpr FighterNumber objRamselTez1{11};
inline constexpr FighterNumber objNerith1{12};
inline constexpr FighterNumber objGullan1{13};
inline constexpr FighterNumber objWendrel1{14};
inline constexpr FighterNumber objPyndor1{15};
inline constexpr FighterNumber objPlayer2Fighter1{16};
inline constexpr FighterNumber objPlayer2Fighter2{17};
inline constexpr FighterNumber objQuenlarIxa2{18};
inline constexpr FighterNumber objDashel2{19};
inline constexpr FighterNumber objTorvikIxa2{20};
inline constexpr FighterNumber objSelwyk2{21};
inline constexpr FighterNumber objOrbec2{22};
inline constexpr FighterNumber objLucrane2{23};
inline constexpr FighterNumber objIAFighter1{24};
inline constexpr FighterNumber objIAFighter2{25};
inline constexpr FighterNumber objIATorvikIxa{26};
inline constexpr FighterNumber objIALucrane{27};
inline constexpr FighterNumber objIAPyndor{28};
inline constexpr FighterNumber objIADashel{29};
inline constexpr FighterNumber objIAQuenlarIxa{30};
inline constexpr FighterNumber objIASelwyk{31};
inline constexpr FighterNumber objIAOrbec{32};
inline constexpr FighterNumber objIARamselOrn4{33};
inline constexpr FighterNumber objIAKarthul{34};
inline constexpr FighterNumber objIAImvara{35};
inline constexpr FighterNumber objIARamselTez{36};
inline constexpr FighterNumber objIANerith{37};
inline constexpr FighterNumber objIAGullan{38};
inline constexpr FighterNumber objIAWendrel{39};
}  // namespace fighter_numbers

}  // namespace duel
