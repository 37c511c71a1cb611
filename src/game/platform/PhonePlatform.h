#pragma once

namespace MyTools {
// The publisher's library is in use: the tuning flag isUseSdk is set and a library is
// there to call (the desktop build has one only with --sdk sim). Every call into the
// library is guarded by it.
bool IsPhonePlatform();
}  // namespace MyTools
