/*
 * Parses the tab-separated list of forms, five fields to a line, into readings for the lexicon
 * writer. LisFichierFormes loads the whole file, LisTexteFormes cuts it into lines and
 * LisLigneFormes checks and converts one line. The first fault throws an ErreurFormesTSV with
 * file, line and reason, so a caller gets the complete list or nothing.
 */
#include "modules/common/lexique/FormesTSV.h"

#include <QFile>
#include <QString>

#include <array>
#include <optional>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

namespace lexique {

namespace {

// Strict UTF-8 to UTF-16: overlong forms, surrogates, code points past
// U+10FFFF and cut sequences give nothing.
std::optional<std::u16string> DecodeUtf8(std::string_view octets)
{
    std::u16string sortie;
    // UTF-16 never needs more units than UTF-8 has bytes, so this one reservation is enough.
    sortie.reserve(octets.size());
    std::size_t i = 0;
    while (i < octets.size()) {
        auto const b0 = static_cast<unsigned char>(octets[i]);
        if (b0 < 0x80) {
            sortie.push_back(b0);
            ++i;
            continue;
        }
        std::size_t n = 0;
        char32_t cp = 0, minimum = 0;
        // The lead byte gives the sequence length and the first payload bits. minimum is the
        // smallest code point that needs that length: C0 AF would decode to 0x2F, below 0x80, and
        // is refused as overlong.
        if ((b0 & 0xE0) == 0xC0) {
            n = 2, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            n = 3, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            n = 4, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // Checked before the continuation bytes are read, so a sequence cut at the end never reads
        // past the text.
        if (i + n > octets.size())
            return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            auto const b = static_cast<unsigned char>(octets[i + k]);
            if ((b & 0xC0) != 0x80)
                return std::nullopt;
            // Each continuation byte adds 6 bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xE9, "é".
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        // Split into a surrogate pair: U+1F600 leaves 0xF600, whose high bits 0x3D give D83D and
        // low ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            sortie.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            sortie.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            sortie.push_back(static_cast<char16_t>(cp));
        }
        i += n;
    }
    return sortie;
}

} // namespace

// The base class is initialised first, so the message is composed from the strings before they are
// moved into the members.
ErreurFormesTSV::ErreurFormesTSV(std::string fichier_, uint64_t ligne_, std::string raison_)
    : std::runtime_error(fichier_ + ":" + std::to_string(ligne_) + ": " + raison_), fichier(std::move(fichier_)),
      ligne(ligne_), raison(std::move(raison_))
{
}

// Expects the line without its final LF. noLigne and nomFichier serve only for error messages.
EntreeLexique LisLigneFormes(std::string_view ligne, std::string const &nomFichier, uint64_t noLigne)
{
    auto const erreur = [&](std::string raison) { return ErreurFormesTSV(nomFichier, noLigne, std::move(raison)); };
    if (ligne.empty())
        throw erreur("ligne vide");
    if (!ligne.empty() && ligne.back() == '\r')
        throw erreur("fin de ligne CR LF (LF seul attendu)");
    if (ligne.find('\0') != std::string_view::npos)
        throw erreur("caractère NUL");

    // These are views into ligne, not copies. An empty field still counts as a field.
    std::array<std::string_view, 5> champs;
    std::size_t nb = 0, debut = 0;
    for (;;) {
        std::size_t const tab = ligne.find('\t', debut);
        // Tested before storing, so a sixth field is refused instead of being written past the
        // array.
        if (nb == champs.size())
            throw erreur("plus de 5 champs");
        champs[nb++] = ligne.substr(debut, tab == std::string_view::npos ? ligne.npos : tab - debut);
        if (tab == std::string_view::npos)
            break;
        debut = tab + 1;
    }
    if (nb != champs.size())
        throw erreur(std::to_string(nb) + " champs au lieu de 5");

    EntreeLexique entree;
    std::optional<std::u16string> forme = DecodeUtf8(champs[0]);
    std::optional<std::u16string> lemme = DecodeUtf8(champs[1]);
    if (!forme || !lemme)
        throw erreur("UTF-8 non valide");
    if (forme->empty())
        throw erreur("forme vide");
    if (lemme->empty())
        throw erreur("lemme vide");
    // Measured after decoding, in UTF-16 units, with the same limit as EcrivainLexique::Ajoute.
    if (forme->size() > nbk::AutomateAcycliqueMin::kLongueurMaxForme ||
        lemme->size() > nbk::AutomateAcycliqueMin::kLongueurMaxForme)
        throw erreur("forme ou lemme de plus de 2048 caractères");
    entree.forme = std::move(*forme);
    entree.lemme = std::move(*lemme);

    std::optional<Categorie> const categorie = CategoriePourJeton(champs[2]);
    if (!categorie)
        throw erreur("catégorie inconnue « " + std::string(champs[2]) + " »");
    entree.categorie = *categorie;

    std::optional<uint32_t> const traits = TraitsPourChamp(champs[3]);
    if (!traits)
        throw erreur("traits non valides « " + std::string(champs[3]) + " »");
    entree.traits = *traits;

    std::optional<Region> const region = RegionPourJeton(champs[4]);
    if (!region)
        throw erreur("région inconnue « " + std::string(champs[4]) + " »");
    entree.region = *region;
    return entree;
}

// The LF after the last line is optional: "a\nb" and "a\nb\n" both hold two lines. An empty text
// gives an empty list, but an empty line between others is refused by LisLigneFormes.
std::vector<EntreeLexique> LisTexteFormes(std::string_view texte, std::string const &nomFichier)
{
    std::vector<EntreeLexique> entrees;
    // A byte-order mark would otherwise become part of the first form.
    if (texte.substr(0, 3) == "\xEF\xBB\xBF")
        throw ErreurFormesTSV(nomFichier, 1, "marque d'ordre des octets (BOM) en tête de fichier");
    uint64_t noLigne = 0;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        ++noLigne;
        std::size_t const fin = texte.find('\n', debut);
        std::string_view const ligne =
            texte.substr(debut, fin == std::string_view::npos ? texte.npos : fin - debut);
        entrees.push_back(LisLigneFormes(ligne, nomFichier, noLigne));
        if (fin == std::string_view::npos)
            break;
        debut = fin + 1;
    }
    return entrees;
}

std::vector<EntreeLexique> LisFichierFormes(QString const &chemin)
{
    QFile fichier(chemin);
    std::string const nom = chemin.toStdString();
    if (!fichier.open(QIODevice::ReadOnly))
        throw ErreurFormesTSV(nom, 0, "fichier illisible : " + fichier.errorString().toStdString());
    QByteArray const octets = fichier.readAll();
    // readAll returns whatever it obtained even on failure. Without this test, a file cut at the
    // end of a line would pass for a shorter valid list.
    if (fichier.error() != QFileDevice::NoError)
        throw ErreurFormesTSV(nom, 0, "lecture interrompue : " + fichier.errorString().toStdString());
    // The view is valid only while octets lives, which is enough because the readings own their
    // strings.
    return LisTexteFormes(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())), nom);
}

} // namespace lexique
