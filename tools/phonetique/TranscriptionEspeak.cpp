/*
 * Turns a list of spelled forms into sorted lines of transcription, without duplicates, and lays
 * them out as tab-separated text. Transcris leads the work: it asks numerote for the words of a
 * form, has each voice speak it, strips the language marks, converts the IPA with the language's
 * alphabet table and adds one line per word and voice. The voices and the numbering are callbacks
 * given by the caller. The counts gather in the caller's Bilan; a symbol outside the table leaves
 * as ErreurSymbole, and no lines are returned then.
 */
#include "tools/phonetique/TranscriptionEspeak.h"

#include <QString>

#include <algorithm>
#include <tuple>

#include "modules/en/AlphabetEN.h"
#include "modules/fr/AlphabetFR.h"

namespace phonetique_outils {

namespace {

std::u16string VersU16(std::string const &texte)
{
    return QString::fromUtf8(texte.data(), qsizetype(texte.size())).toStdU16String();
}

std::string VersU8(std::u16string const &texte)
{
    return QString::fromStdU16String(texte).toUtf8().toStdString();
}

std::string Message(std::string const &forme, std::string const &ipa, char16_t symbole)
{
    // Padded to four hexadecimal digits: ə, 0x259, is shown as U+0259.
    return "« " + forme + " » : symbole U+" + QString::number(symbole, 16).toUpper().rightJustified(4, u'0').toStdString()
         + " absent de la table (espeak : " + ipa + ")";
}

} // namespace

// The base is built before the members, so Message reads forme_ while it still holds its text; the
// move comes after.
ErreurSymbole::ErreurSymbole(std::string forme_, std::string ipa, char16_t symbole_)
    : std::runtime_error(Message(forme_, ipa, symbole_)), forme(std::move(forme_)), symbole(symbole_)
{
}

bool operator<(Ligne const &a, Ligne const &b)
{
    // Compares all the fields that equality compares, so that equal lines end up side by side for
    // the unique in Transcris.
    return std::tie(a.forme, a.noMot, a.indiceForme, a.region, a.transcription)
         < std::tie(b.forme, b.noMot, b.indiceForme, b.region, b.transcription);
}

bool RetireChangementsLangue(std::string &ipa)
{
    bool retire = false;
    std::string r;
    r.reserve(ipa.size());
    for (size_t i = 0; i < ipa.size(); ++i) {
        if (ipa[i] == '(') {
            // "(xx)" or "(xx-yy)": lower-case letters and hyphens only.
            size_t j = i + 1;
            while (j < ipa.size() && ((ipa[j] >= 'a' && ipa[j] <= 'z') || ipa[j] == '-')) {
                ++j;
            }
            // An empty "()" or an unclosed bracket stays in the text. For "(en)" at i = 0, j stops
            // at 3; i takes 3 and the loop's ++i resumes after the mark.
            if (j < ipa.size() && ipa[j] == ')' && j > i + 1) {
                retire = true;
                i = j;
                continue;
            }
        }
        r.push_back(ipa[i]);
    }
    ipa = std::move(r);
    return retire;
}

std::string VersNotation(Langue langue, std::string const &forme, std::string const &ipa)
{
    std::u16string const texte = VersU16(ipa);
    if (langue == Langue::Francais) {
        alphabet_fr::ConversionMaison const c = alphabet_fr::IpaVersMaison(texte);
        if (!c.ok) {
            throw ErreurSymbole(forme, ipa, c.inconnu);
        }
        return VersU8(c.texte);
    }
    alphabet_en::Conversion const c = alphabet_en::SyllabeIpa(texte);
    if (!c.ok) {
        throw ErreurSymbole(forme, ipa, c.inconnu);
    }
    return VersU8(c.texte);
}

std::vector<Ligne> Transcris(Langue langue, std::vector<std::string> formes, std::vector<Voix> const &voix,
                             Numerotation const &numerote, Bilan &bilan)
{
    std::sort(formes.begin(), formes.end());
    formes.erase(std::unique(formes.begin(), formes.end()), formes.end());
    std::vector<Ligne> lignes;
    for (std::string const &forme : formes) {
        ++bilan.formes;
        std::vector<std::pair<uint32_t, uint32_t>> const mots = numerote(forme);
        if (mots.empty()) {
            ++bilan.sansMot;
            continue;
        }
        bool changement = false;
        bool vide = true;
        for (Voix const &v : voix) {
            std::string ipa = v.transcris(forme);
            // The call stands left of the || so that it runs for each voice; the other way round,
            // a mark in the first voice would leave the second voice's marks in place.
            changement = RetireChangementsLangue(ipa) || changement;
            std::string const notation = VersNotation(langue, forme, ipa);
            if (notation.empty()) {
                continue;
            }
            vide = false;
            for (auto const &[noMot, indice] : mots) {
                lignes.push_back(Ligne{forme, noMot, indice, v.region, notation});
            }
        }
        bilan.changementsLangue += changement ? 1 : 0;
        // Counted when no voice gave a sound; one voice that did is enough to keep the form out of
        // this count.
        bilan.vides += vide ? 1 : 0;
    }
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    bilan.lignes = lignes.size();
    return lignes;
}

std::string TexteTSV(std::string const &entete, std::vector<Ligne> const &lignes)
{
    std::string texte = "# " + entete + "\n";
    for (Ligne const &l : lignes) {
        texte += l.forme;
        texte += '\t';
        texte += std::to_string(l.noMot);
        texte += '\t';
        texte += std::to_string(l.indiceForme);
        texte += '\t';
        texte += std::to_string(unsigned(l.region));
        texte += '\t';
        texte += l.transcription;
        texte += '\n';
    }
    return texte;
}

} // namespace phonetique_outils
