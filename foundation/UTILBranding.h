// The branding file "OEM.inf" in the program folder, which names the product's supplier and web
// address in menus and texts. Each line holds a key, a colon and a value; the keys "oemname" and
// "oemwebsite" are known (in any case), other lines are ignored and a later line wins.
#pragma once

#include <QString>

namespace UTIL {

// Sets the branding name and web address: first to the built-in defaults, then, when the file
// exists, from it. With the file, an empty name or address gets the built-in fallback, and an
// address is given "http://" in front unless it begins with "http://" or "https://"; the scheme
// and the host are turned to lower case, the rest of the address is kept as written. Throws
// LbxError when the file exists but cannot be read.
void ReadOEMInfo();

// The branding name and web address; the built-in defaults until ReadOEMInfo runs.
QString OEMName();
QString OEMWebSite();

} // namespace UTIL
