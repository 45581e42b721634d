#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boost::locale {
template <typename CharType>
class message_format;
} // namespace boost::locale

// Binary gettext catalogues (MO files) as the localisation context loads them.
namespace catalogues_mo {

// True when the bytes form a complete MO catalogue that the message reader can
// use without reading outside them: the magic number in either byte order, a
// known major revision, both string tables and the hash table inside the bytes,
// every string inside the bytes and followed by its terminating zero, every hash
// slot naming an existing string, and a header that the reader accepts (its
// character set and plural rule). Damaged or truncated catalogues are refused.
// The plural rule in the header is checked here too, before the reader sees
// it: see ReglePlurielValide. A catalogue of no entry is refused (the reader
// takes the first entry as its header).
bool EstValide(std::string_view octets);

// The largest count that the look-ups hand to the message reader, which counts
// in int: larger counts are brought below it.
constexpr int kCompteMax = 1999999999;

// True when a plural rule (the text after "plural=") is one the message reader
// can parse and evaluate safely for every count from 0 to kCompteMax: C's
// expression grammar on n and decimal numbers, nested at most a few dozen
// levels, and no operation that can overflow int or divide by zero for any of
// those counts (INT_MIN / -1 included).
bool ReglePlurielValide(std::string_view regle);

// A message reader over catalogue bytes already in memory, as the one domain
// "essai" of the language "xx"; null when the reader refuses them, and Boost's
// exceptions pass through. The caller owns the reader: hand it to a std::locale.
// *demande, when given, tells whether the reader asked for the bytes at all.
boost::locale::message_format<char> *CreeLecteurSurOctets(std::string_view octets, bool *demande = nullptr);

// The bytes of a file read whole through Qt's file layer (which also serves the
// ":/" resource paths); empty when it does not exist or cannot be read.
std::vector<char> LisFichier(std::string const &chemin);

// The catalogue loader of a context that serves its domains from base paths.
// nomDemande is the name the gettext reader asks for: a search path (empty
// here), the language folder, the category folder and "<domain>.mo", such as
// "/fr/LC_MESSAGES/Noyau.mo". Returns the bytes of the first valid catalogue
// among the candidates of the domain's first registration, or nothing.
std::vector<char> ChargeDepuisChemins(std::vector<std::pair<std::string, std::string>> const &domaines,
                                      std::string const &nomDemande);

// The catalogue loader of the file-system mode: the requested file itself,
// refused when it is not a valid catalogue.
std::vector<char> ChargeFichier(std::string const &nomDemande);

} // namespace catalogues_mo
