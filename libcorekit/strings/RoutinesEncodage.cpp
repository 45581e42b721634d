#include "libcorekit/strings/RoutinesEncodage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <uchardet.h>

namespace RoutinesEncodage {

namespace {

struct LibereDetecteur {
    void operator()(uchardet *d) const { uchardet_delete(d); }
};

bool Commence(unsigned char const *o, uint64_t n, std::initializer_list<unsigned char> marque)
{
    if (n < marque.size())
        return false;
    return std::equal(marque.begin(), marque.end(), o);
}

// UTF-16 without a mark: text of the Latin scripts puts a zero byte in every
// other position. An even count, most zeros on one side and (almost) none on the
// other tells the byte order.
eTypeEncodage Utf16SelonZeros(unsigned char const *o, uint64_t n)
{
    if (n < 2 || n % 2 != 0)
        return kInconnu;
    uint64_t const paires = n / 2;
    uint64_t zerosPairs = 0;
    uint64_t zerosImpairs = 0;
    for (uint64_t i = 0; i + 1 < n; i += 2) {
        zerosPairs += o[i] == 0;
        zerosImpairs += o[i + 1] == 0;
    }
    // At least 40 % of the units carry a zero high byte, and the other side has
    // no more than a tenth of that.
    auto domine = [&](uint64_t oui, uint64_t non) { return oui * 10 >= paires * 4 && non * 10 <= oui; };
    if (domine(zerosImpairs, zerosPairs))
        return kUTF16LE;
    if (domine(zerosPairs, zerosImpairs))
        return kUTF16BE;
    return kInconnu;
}

// Bytes that hold at least one multi-byte UTF-8 sequence and nothing else
// that UTF-8 forbids: an 8-bit text almost never reads so, while a statistical
// guess on a short French text can take its "é" (C3 A9) for two Macintosh
// letters. A sequence cut by the end of the buffer counts as valid.
bool EstUtf8MultiOctets(unsigned char const *o, uint64_t n)
{
    bool multi = false;
    uint64_t i = 0;
    while (i < n) {
        unsigned char const c = o[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int suite = 0;
        uint32_t minimum = 0;
        uint32_t point = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            minimum = 0x80;
            point = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            minimum = 0x800;
            point = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            minimum = 0x10000;
            point = c & 0x07u;
        } else {
            return false;
        }
        uint64_t j = 1;
        for (; j <= uint64_t(suite) && i + j < n; ++j) {
            if ((o[i + j] & 0xC0u) != 0x80u)
                return false;
            point = (point << 6) | (o[i + j] & 0x3Fu);
        }
        if (j > uint64_t(suite)) {
            if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
                return false;
        }
        multi = true;
        i += j;
    }
    return multi;
}

} // namespace

eTypeEncodage EncodagePourNomJeu(char const *nom)
{
    if (!nom)
        return kInconnu;
    QByteArray const n = QByteArray(nom).toUpper();
    if (n == "ISO-8859-1")
        return kISO88591;
    if (n == "UTF-8" || n == "ASCII" || n == "US-ASCII")
        return kUTF8;
    if (n == "WINDOWS-1252")
        return kWindows1252;
    // uchardet has no Mac Roman model: French text in Mac Roman comes out as Mac
    // Central European, whose accented small letters it shares. Of the Macintosh
    // encodings, this system knows Mac Roman only.
    if (n == "MACINTOSH" || n == "MAC-ROMAN" || n == "MACROMAN" || n == "X-MAC-ROMAN" || n == "MAC-CENTRALEUROPE")
        return kMacintosh;
    if (n == "UTF-16BE")
        return kUTF16BE;
    if (n == "UTF-16LE")
        return kUTF16LE;
    return kInconnu;
}

eTypeEncodage DonneEncodage(unsigned char const *octets, uint64_t n, int &nbOctetsConsommes, bool &fiable,
                            eTypeCorpus)
{
    if (!octets || n == 0) {
        nbOctetsConsommes = 0;
        fiable = false;
        return kInconnu;
    }
    nbOctetsConsommes = static_cast<int>(std::min<uint64_t>(n, INT_MAX));
    eTypeEncodage type = kInconnu;
    if (Commence(octets, n, {0xFF, 0xFE})) {
        type = kUTF16LE;
        fiable = true;
    } else if (Commence(octets, n, {0xFE, 0xFF})) {
        type = kUTF16BE;
        fiable = true;
    } else if ((type = Utf16SelonZeros(octets, n)) != kInconnu) {
        fiable = true;
    } else if (EstUtf8MultiOctets(octets, n)) {
        type = kUTF8;
        fiable = true;
    } else {
        std::unique_ptr<uchardet, LibereDetecteur> detecteur(uchardet_new());
        // uchardet takes size_t counts: hand it the bytes in pieces of at most 1 GiB.
        uint64_t reste = n;
        unsigned char const *p = octets;
        while (reste > 0) {
            std::size_t const morceau = static_cast<std::size_t>(std::min<uint64_t>(reste, 1u << 30));
            if (uchardet_handle_data(detecteur.get(), reinterpret_cast<char const *>(p), morceau) != 0)
                break;
            p += morceau;
            reste -= morceau;
        }
        uchardet_data_end(detecteur.get());
        char const *nom = uchardet_get_charset(detecteur.get());
        fiable = nom && *nom;
        type = EncodagePourNomJeu(nom);
        if (nom && std::strcmp(nom, "UTF-16") == 0)
            type = Utf16SelonZeros(octets, n);
    }
    if (n > 2) {
        if (type == kUTF8 && Commence(octets, n, {0xEF, 0xBB, 0xBF}))
            type = kUTF8BOM;
        else if (type == kUTF16LE && Commence(octets, n, {0xFF, 0xFE}))
            type = kUTF16LEBOM;
        else if (type == kUTF16BE && Commence(octets, n, {0xFE, 0xFF}))
            type = kUTF16BEBOM;
    }
    return type;
}

eTypeEncodage DonneEncodage(sInfosEncodage &infos)
{
    return DonneEncodage(infos.octets, infos.nbOctets, infos.nbOctetsConsommes, infos.fiable, infos.corpus);
}

eTypeEncodage DonneEncodageFichier(UniChaine const &chemin)
{
    QFile fichier(static_cast<QString>(chemin));
    if (!fichier.exists() || !fichier.open(QIODevice::ReadOnly))
        return kInconnu;
    QByteArray const octets = fichier.readAll();
    if (octets.isEmpty())
        return kInconnu;
    int consommes = 0;
    bool fiable = false;
    return DonneEncodage(reinterpret_cast<unsigned char const *>(octets.constData()),
                         static_cast<uint64_t>(octets.size()), consommes, fiable, kCorpusRequete);
}

} // namespace RoutinesEncodage
