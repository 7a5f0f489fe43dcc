#pragma once

// Tags and layers of the ring board, as named in the project settings.
namespace RingTags {

inline constexpr const char* BigRing = "Big Ring";
inline constexpr const char* SmallRing = "Small Ring";
inline constexpr const char* BigRingPlaced = "Big Ring Placed";
inline constexpr const char* SmallRingPlaced = "Small Ring Placed";
inline constexpr const char* MovingRing = "Moving Ring";
inline constexpr const char* Untagged = "Untagged";
inline constexpr const char* PlaceHolders = "Place Holders";

inline constexpr const char* RingLayer = "Ring";
inline constexpr const char* RedBlockLayer = "Red Block";

}  // namespace RingTags
