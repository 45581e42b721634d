/*
 * Turns the source texts of themes and proverbs into one block of compiled data. LisThemes and
 * LisProverbes both go through LignesUtiles, which decodes the lines and keeps their numbers for
 * error messages, and SousMots draws a word list from the proverbs. Compile takes the themes and
 * such a word list and writes three parts in a fixed order: the themes automaton, the identifiers
 * indexed by its word numbers, and the automaton of the words. Bad input is reported by throwing
 * ErreurSource.
 */
#include "tools/proverbes/EcrivainProverbes.h"

#include <algorithm>
#include <map>
#include <set>

#include <QString>
#include <QStringDecoder>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"
#include "libcorekit/strings/ChaineN.h"

namespace proverbes {

namespace {

// Being noreturn, it lets callers go on after a failed check without a return of their own.
[[noreturn]] void Refuse(std::string const &nomFichier, uint64_t ligne, std::string const &raison)
{
    throw ErreurSource(nomFichier + ":" + std::to_string(ligne) + ": " + raison);
}

// numero starts at 1 and counts blank and comment lines too, so a message points at the right line
// of the source.
struct Ligne {
    uint64_t numero;
    std::u16string texte;
};

// The lines that carry data, decoded and composed (NFC), without their line end.
std::vector<Ligne> LignesUtiles(std::string_view octets, std::string const &nomFichier)
{
    if (octets.substr(0, 3) == "\xEF\xBB\xBF")
        octets.remove_prefix(3);
    std::vector<Ligne> lignes;
    uint64_t numero = 0;
    while (!octets.empty()) {
        ++numero;
        std::size_t const fin = octets.find('\n');
        std::string_view brute = octets.substr(0, fin);
        // Without a final newline, find gives npos: the last line is then everything left, and the
        // rest becomes empty, which ends the loop.
        octets.remove_prefix(fin == std::string_view::npos ? octets.size() : fin + 1);
        if (!brute.empty() && brute.back() == '\r')
            brute.remove_suffix(1);
        // Stateless makes a sequence cut off at the end of the line an error, instead of a
        // remainder awaiting more bytes. The checks come before the comment test, so a comment
        // line must be valid UTF-8 as well.
        QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texte = decodeur.decode(QByteArrayView(brute.data(), static_cast<qsizetype>(brute.size())));
        if (decodeur.hasError())
            Refuse(nomFichier, numero, "invalid UTF-8");
        if (texte.contains(QChar(0)))
            Refuse(nomFichier, numero, "NUL character");
        // Composing makes "e" plus a combining acute equal to "é"; otherwise the same theme typed
        // in two ways would pass as two themes.
        texte = texte.normalized(QString::NormalizationForm_C);
        // The trimmed copy serves only for this test, so a "#" after spaces still starts a
        // comment. The line is stored untrimmed because a leading tab matters: "\t12" must reach
        // LisThemes as an empty theme, not as "12".
        QString const net = texte.trimmed();
        if (net.isEmpty() || net.startsWith(u'#'))
            continue;
        lignes.push_back({numero, texte.toStdU16String()});
    }
    return lignes;
}

// The identifier of a theme line: decimal digits only, at most kIdMax.
uint32_t LisIdentifiant(std::u16string_view texte, std::string const &nomFichier, uint64_t ligne)
{
    if (texte.empty())
        Refuse(nomFichier, ligne, "identifier missing");
    uint64_t v = 0;
    for (char16_t c : texte) {
        if (c < u'0' || c > u'9')
            Refuse(nomFichier, ligne, "identifier not a decimal number");
        // The value is held at kIdMax + 1, so a number of any length cannot overflow and is still
        // seen as too large after the loop. Leading zeros are accepted: "007" gives 7.
        v = std::min<uint64_t>(v * 10 + uint64_t(c - u'0'), uint64_t(kIdMax) + 1);
    }
    if (v > kIdMax)
        Refuse(nomFichier, ligne, "identifier above 65535");
    return uint32_t(v);
}

void VerifieTexte(std::u16string const &texte, std::string const &nomFichier, uint64_t ligne)
{
    // The length is counted in UTF-16 code units, so a character outside the basic plane counts as
    // two.
    if (texte.size() > nbk::CompilateurAutomateAcycliqueMin::kLongueurMotMax)
        Refuse(nomFichier, ligne, "text longer than " +
                                      std::to_string(nbk::CompilateurAutomateAcycliqueMin::kLongueurMotMax) +
                                      " code units");
}

// Marks count as part of a word so that an accent with no composed form does not split it. An
// apostrophe does not count: "l'eau" gives "l" and "eau".
bool EstDansMot(char16_t c)
{
    return QChar(c).isLetterOrNumber() || QChar(c).isMark();
}

// Compiles the words into an automaton written at the end of the buffer; returns
// the number of each word.
std::vector<uint64_t> CompileAutomate(std::vector<std::u16string> const &mots, nbk::TamponMemoire &sortie)
{
    nbk::ListeT<nbk::ChaineN> liste(mots.empty() ? 1 : mots.size());
    for (std::u16string const &m : mots)
        liste.Ajoute(nbk::ChaineN(std::u16string_view(m)));
    nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(liste));
    // Moves to the end so that the automaton follows what the buffer already holds; Compile relies
    // on this for its second call.
    sortie.PositionneALaFin();
    compilateur.FormeCompactay(sortie);
    std::vector<uint64_t> nos;
    nos.reserve(mots.size());
    // The numbers are asked for after the automaton has been formed, and in the order of mots, so
    // nos[i] belongs to mots[i].
    for (std::u16string const &m : mots)
        nos.push_back(compilateur.NoPourMot(nbk::ChaineN(std::u16string_view(m))));
    return nos;
}

} // namespace

std::vector<ThemeSource> LisThemes(std::string_view octets, std::string const &nomFichier)
{
    std::vector<ThemeSource> themes;
    std::map<std::u16string, uint64_t> vus;
    for (Ligne const &l : LignesUtiles(octets, nomFichier)) {
        std::size_t const tab = l.texte.find(u'\t');
        if (tab == std::u16string::npos || l.texte.find(u'\t', tab + 1) != std::u16string::npos)
            Refuse(nomFichier, l.numero, "expected \"theme<TAB>identifier\"");
        QString const texte = QString::fromStdU16String(l.texte.substr(0, tab)).trimmed();
        std::u16string const chiffres = QString::fromStdU16String(l.texte.substr(tab + 1)).trimmed().toStdU16String();
        if (texte.isEmpty())
            Refuse(nomFichier, l.numero, "empty theme");
        uint32_t const id = LisIdentifiant(chiffres, nomFichier, l.numero);
        ThemeSource theme{texte.toStdU16String(), id};
        VerifieTexte(theme.texte, nomFichier, l.numero);
        // emplace leaves an existing entry alone, so on a repeat place still holds the line of the
        // first occurrence for the message. Themes that differ only in case are distinct.
        auto const [place, nouveau] = vus.emplace(theme.texte, l.numero);
        if (!nouveau)
            Refuse(nomFichier, l.numero, "theme already given on line " + std::to_string(place->second));
        themes.push_back(std::move(theme));
    }
    return themes;
}

// Keeps the order of the source and any repeated proverb, whose words then count again in
// SousMots.
std::vector<std::u16string> LisProverbes(std::string_view octets, std::string const &nomFichier)
{
    std::vector<std::u16string> proverbes;
    for (Ligne const &l : LignesUtiles(octets, nomFichier)) {
        proverbes.push_back(QString::fromStdU16String(l.texte).trimmed().toStdU16String());
        VerifieTexte(proverbes.back(), nomFichier, l.numero);
    }
    return proverbes;
}

// Gives the distinct words of at least two code units, sorted, with one spelling for each
// small-letter form. The first word of a proverb may owe its capital to its place, so its spelling
// is not counted.
std::vector<std::u16string> SousMots(std::vector<std::u16string> const &proverbes)
{
    // Small-letter form -> spellings met inside proverbs, with their counts.
    std::map<std::u16string, std::map<std::u16string, uint64_t>> graphies;
    std::set<std::u16string> seulementInitiaux;
    for (std::u16string const &p : proverbes) {
        bool initial = true;
        std::size_t i = 0;
        while (i < p.size()) {
            if (!EstDansMot(p[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            // A hyphen belongs to the word only between two word characters: "peut-être" is one
            // word, while a hyphen at the end of a word stops it.
            while (j < p.size() &&
                   (EstDansMot(p[j]) || (p[j] == u'-' && j > i && j + 1 < p.size() && EstDansMot(p[j + 1]))))
                ++j;
            std::u16string const mot = p.substr(i, j - i);
            i = j;
            // Reads the flag and clears it before the length test, so a first word of one letter
            // still uses up the initial place: in "À bon chat", "bon" counts as a word inside the
            // proverb.
            bool const etaitInitial = std::exchange(initial, false);
            if (mot.size() < 2)
                continue;
            std::u16string const cle = QString::fromStdU16String(mot).toLower().toStdU16String();
            if (etaitInitial)
                seulementInitiaux.insert(cle);
            else
                ++graphies[cle][mot];
        }
    }
    std::set<std::u16string> mots;
    for (auto const &[cle, formes] : graphies) {
        // The most frequent spelling wins, and on a tie the one that sorts first: with "Dieu" and
        // "dieu" met twice each, "Dieu" is kept because "D" comes before "d".
        auto const meilleure = std::max_element(formes.begin(), formes.end(), [](auto const &a, auto const &b) {
            return a.second < b.second || (a.second == b.second && a.first > b.first);
        });
        mots.insert(meilleure->first);
    }
    // The set holds every initial word, so those also met inside a proverb are passed over here.
    // The others go in small letters: "Pierre", seen only at the start, gives "pierre".
    for (std::u16string const &cle : seulementInitiaux)
        if (!graphies.count(cle))
            mots.insert(cle);
    return {mots.begin(), mots.end()};
}

std::vector<unsigned char> Compile(std::vector<ThemeSource> const &themes, std::vector<std::u16string> const &sousMots)
{
    std::vector<std::u16string> textes;
    std::set<std::u16string> vus;
    for (ThemeSource const &t : themes) {
        if (t.id > kIdMax)
            throw ErreurSource("identifier above 65535: " + std::to_string(t.id));
        // Two equal themes would share one automaton number, and the second identifier would
        // overwrite the first.
        if (!vus.insert(t.texte).second)
            throw ErreurSource("theme given twice: " + QString::fromStdU16String(t.texte).toStdString());
        textes.push_back(t.texte);
    }
    try {
        nbk::TamponMemoire sortie(4096);
        std::vector<uint64_t> const nos = CompileAutomate(textes, sortie);

        // One record per entry number of the themes automaton: the identifier
        // alone, Elias-coded.
        std::vector<uint32_t> idsParNo(themes.size());
        // Puts the identifiers in the order of the automaton's numbers, not of the source: with
        // numbers 1 and 0 for identifiers 7 and 9, idsParNo becomes 9, 7. The records below are
        // added in that order, so a record's position is the theme's number.
        for (std::size_t i = 0; i < themes.size(); ++i)
            idsParNo.at(nos[i]) = themes[i].id;
        nbk::EcrivainDonneesIndexeesParNo identifiants;
        for (uint32_t id : idsParNo) {
            nbk::TamponMemoire enregistrement(16);
            nbk::SerialiseurVarElias::Ecris(enregistrement, uint64_t(id));
            identifiants.Ajoute(enregistrement.PreteDonneesBrutes(), enregistrement.Taille());
        }
        sortie.PositionneALaFin();
        identifiants.Ecris(sortie);

        // The numbers returned are not needed, since these words carry no data.
        CompileAutomate(sousMots, sortie);
        unsigned char const *octets = sortie.PreteDonneesBrutes();
        return std::vector<unsigned char>(octets, octets + sortie.Taille());
    } catch (nbk::exceptions::Exception const &e) {
        // Errors of the nbk library are rethrown as ErreurSource, the type the checks above also
        // throw.
        throw ErreurSource(QString(e.MessageComplet()).toStdString());
    }
}

} // namespace proverbes
