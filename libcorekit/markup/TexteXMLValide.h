#pragma once

#include <string>
#include <string_view>

// The text without what an XML 1.0 document cannot hold: control characters
// other than tab, line feed and carriage return, and the non-characters U+FFFE
// and U+FFFF, are dropped; a surrogate that is not half of a pair becomes
// U+FFFD. Texts read from data files go through it before they are written in
// a page, so that no entry can make the page unreadable.
std::u16string TexteXMLValide(std::u16string_view texte);
