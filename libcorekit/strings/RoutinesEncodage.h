#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

// Detection of the encoding of a byte buffer or a file (uchardet). UTF-16 without
// a byte-order mark is recognised by its pattern of zero bytes; the marks of
// UTF-8 and UTF-16 make the "with mark" answers. The corpus kind is accepted for
// callers that choose one and changes nothing here.
namespace RoutinesEncodage {

enum eTypeEncodage : int {
    kUTF8 = 0,        // also plain 7-bit ASCII
    kUTF8BOM = 1,
    kWindows1252 = 2,
    kMacintosh = 3,
    kISO88591 = 4,
    kUTF16LE = 5,
    kUTF16LEBOM = 6,
    kUTF16BE = 7,
    kUTF16BEBOM = 8,
    kInconnu = 9,
};

enum eTypeCorpus : int {
    kCorpusXML = 0,
    kCorpusPageWeb = 1,
    kCorpusRequete = 2,
    kCorpusCourriel = 3,
};

struct sInfosEncodage {
    unsigned char const *octets = nullptr;
    uint64_t nbOctets = 0;
    int nbOctetsConsommes = 0; // out
    bool fiable = false;       // out: the detector named a character set
    eTypeCorpus corpus = kCorpusRequete;
};

// Null bytes (or none) give kInconnu. nbOctetsConsommes receives the count
// examined (capped at the largest int).
eTypeEncodage DonneEncodage(sInfosEncodage &infos);
eTypeEncodage DonneEncodage(unsigned char const *octets, uint64_t n, int &nbOctetsConsommes, bool &fiable,
                            eTypeCorpus corpus);
// kInconnu when the file does not exist or nothing could be read.
eTypeEncodage DonneEncodageFichier(UniChaine const &chemin);

// The answer for a character-set name as the detector gives it ("UTF-8",
// "WINDOWS-1252", ...); kInconnu for any name without an answer of its own.
eTypeEncodage EncodagePourNomJeu(char const *nom);

} // namespace RoutinesEncodage
