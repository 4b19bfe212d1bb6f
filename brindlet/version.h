/*
 * Holds the package version string as a compile-time constant.
 */
#pragma once
namespace brindlet {
inline constexpr const char* kVersion = "1.3.0";
}
