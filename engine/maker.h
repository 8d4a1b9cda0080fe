#pragma once
// The maker's details, kept in this one place. Placeholders until the product
// ships with its real addresses.
namespace cat::maker {
inline constexpr const char* kName = "Example Learning";
inline constexpr const char* kSite = "https://www.example.com";
inline constexpr const char* kSupportEmail = "support@example.com";
inline constexpr const char* kKorSupportEmail = "kor-support@example.com";
}  // namespace cat::maker
