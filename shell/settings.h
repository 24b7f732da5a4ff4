#pragma once
// What whoever publishes the game sets: the interstitial unit and the three
// pages the link buttons open. All in one place; the addresses must be https,
// since the opener refuses anything else.
#include <string_view>

namespace duel::settings {

// Empty until a publisher has a unit of its own; the local service takes it as it is.
inline constexpr std::string_view kInterstitialUnitId = "";

inline constexpr std::string_view kStreamPageAddress = "https://example.com/duel/stream";  // objTwitch
inline constexpr std::string_view kPostsPageAddress = "https://example.com/duel/posts";    // objTwitter
inline constexpr std::string_view kPhotosPageAddress = "https://example.com/duel/photos";  // objInstagram

}  // namespace duel::settings
