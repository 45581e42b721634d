#pragma once

// Reading of gzip data (RFC 1952) through zlib: the files Debian installs
// compressed under /usr/share/doc, among others. Every member of the data is
// read, as gzip does for concatenated files.

#include <cstddef>
#include <string>
#include <string_view>

namespace nbk {

// The decompressed content of donnees. Data that is not gzip, damaged, cut short
// or followed by bytes that start no member throws exceptions::ErreurDeserialisation;
// so does a content that would pass limite bytes.
std::string DecompresseGzip(std::string_view donnees, std::size_t limite = std::size_t(1) << 30);

// The content of the file at chemin, decompressed when it starts with the gzip
// signature and returned as it is otherwise. A file that cannot be read throws
// exceptions::OuvertureEchouee; damaged gzip data as DecompresseGzip.
std::string LisFichierPeutEtreGzip(std::string const &chemin, std::size_t limite = std::size_t(1) << 30);

} // namespace nbk
