/*
 * Reads the staged transcriptions, a header line followed by rows of five tab-separated fields,
 * into a list of typed lines. The file is loaded whole, then cut line by line in a single pass,
 * and each field is checked before its row is added. The first bad line stops the reading with an
 * exception naming the file and line, so no partial list is returned.
 */
#include "tools/phonetique/LectureTranscriptions.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace phonetique_outils {

namespace {

[[noreturn]] void Erreur(std::string const &fichier, uint64_t ligne, std::string const &raison)
{
    throw ErreurTranscriptions(fichier + ":" + std::to_string(ligne) + ": " + raison);
}

bool Nombre(std::string_view v, uint64_t maximum, uint64_t &valeur)
{
    if (v.empty() || v.size() > 10) {
        return false;
    }
    // For an unsigned type from_chars takes no sign or leading space. On "12x" it stops at the x,
    // short of the end, so the field is refused.
    auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), valeur);
    return ec == std::errc() && fin == v.data() + v.size() && valeur <= maximum;
}

bool Utf8Valide(std::string_view v)
{
    // Ill-formed bytes decode to U+FFFD, which encodes back to different bytes, so the round trip
    // changes the text.
    QString const s = QString::fromUtf8(v.data(), qsizetype(v.size()));
    return s.toUtf8() == QByteArray(v.data(), qsizetype(v.size()));
}

} // namespace

Transcriptions LisTranscriptions(std::string_view texte, std::string const &nomFichier)
{
    Transcriptions t;
    if (texte.rfind("# ", 0) != 0) {
        Erreur(nomFichier, 1, "no header line");
    }
    size_t position = 0;
    uint64_t noLigne = 0;
    while (position < texte.size()) {
        size_t fin = texte.find('\n', position);
        if (fin == std::string_view::npos) {
            fin = texte.size();
        }
        std::string_view const ligne = texte.substr(position, fin - position);
        position = fin + 1;
        ++noLigne;
        if (noLigne == 1) {
            // The "# " test above guarantees these two characters exist.
            t.entete = std::string(ligne.substr(2));
            continue;
        }
        std::string_view champs[5];
        size_t debut = 0;
        int n = 0;
        for (; n < 5; ++n) {
            size_t const tab = ligne.find('\t', debut);
            if (n < 4 && tab == std::string_view::npos) {
                break;
            }
            // The fifth field takes the rest of the line, so a sixth field shows up as a tab
            // inside it; with fewer than four tabs, n stops below 5. An empty line fails the same
            // way.
            champs[n] = ligne.substr(debut, n < 4 ? tab - debut : std::string_view::npos);
            debut = tab + 1;
        }
        if (n != 5 || champs[4].find('\t') != std::string_view::npos) {
            Erreur(nomFichier, noLigne, "not five fields");
        }
        uint64_t noMot = 0, indice = 0, region = 0;
        // Lines are cut at '\n' only, so a CRLF ending would leave its '\r' in the transcription.
        if (champs[0].empty() || !Utf8Valide(champs[0]) || champs[4].empty() || !Utf8Valide(champs[4])
            || champs[4].find('\r') != std::string_view::npos) {
            Erreur(nomFichier, noLigne, "an empty or ill-formed form or transcription");
        }
        if (!Nombre(champs[1], 0x3FFFFF, noMot) || noMot == 0) {
            Erreur(nomFichier, noLigne, "a word number that is not one of 1 to 4194303 (22 bits)");
        }
        if (!Nombre(champs[2], 255, indice)) {
            Erreur(nomFichier, noLigne, "a form index that is not one of 0 to 255 (8 bits)");
        }
        if (!Nombre(champs[3], 3, region)) {
            Erreur(nomFichier, noLigne, "a region that is not one of 0 to 3");
        }
        t.lignes.push_back(Ligne{std::string(champs[0]), static_cast<uint32_t>(noMot), static_cast<uint32_t>(indice),
                                 static_cast<uint8_t>(region), std::string(champs[4])});
    }
    return t;
}

// An unopenable file gives nullopt and a message on stderr, whereas malformed content throws
// through to the caller.
std::optional<Transcriptions> LisFichierTranscriptions(std::string const &source)
{
    std::ifstream entree(source, std::ios::binary);
    if (!entree) {
        std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
        return std::nullopt;
    }
    std::ostringstream texte;
    texte << entree.rdbuf();
    return LisTranscriptions(texte.str(), source);
}

} // namespace phonetique_outils
