#pragma once
// Build settings of the outgoing links and the analytics property, in one place. The addresses
// are placeholders until the real ones are known; each names the setting it stands for.

namespace velmora::settings {

// The root page of the maker's portal.
inline constexpr const char* KVPLogo = "https://kvp.example.org/";
// The root page of the brand's website.
inline constexpr const char* ZQWLogo = "https://zqw.example.org/";
// The download pages of the maker's portal and of the brand's website.
inline constexpr const char* KVPAddGames = "https://kvp.example.org/download/";
inline constexpr const char* ZQWAddGames = "https://zqw.example.org/download/";
// The analytics property the host reports its one screen view to.
inline constexpr const char* AnalyticsProperty = "UA-00000000-0";

}  // namespace velmora::settings
