/*
 * Counts the words of text files and grades a word by how its count compares with the highest one.
 * AjouteSource lists the files in a fixed order, AjouteFichier unpacks each and picks a text
 * extractor by its name, AjouteTexte cuts the text into words, and Ajoute updates the counts, the
 * total and the maximum together. One byte budget is passed by reference through all the files of
 * a source. Classes depend on the current maximum, so they are final only once the last source has
 * been added.
 */
#include "modules/common/lexique/CompteurFrequences.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <vector>

namespace lexique {

namespace {

// Combining marks count as letters, so an "é" written as "e" plus an accent does not cut its word
// in two.
bool EstLettre(char16_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return true; // letters outside the BMP are rare; a pair is kept together
    QChar const q(c);
    return q.isLetter() || q.isMark();
}

bool EstApostrophe(char16_t c) { return c == u'\'' || c == u'\u2019'; }

// The named character references that running French and English text uses;
// the others become a space.
struct Entite {
    char const *nom;
    char16_t car;
};
// Names are matched with their case, since "Eacute" and "eacute" are different letters.
constexpr Entite kEntites[] = {
    {"amp", u'&'},       {"lt", u'<'},         {"gt", u'>'},        {"quot", u'"'},     {"apos", u'\''},
    {"nbsp", u' '},      {"rsquo", u'\u2019'}, {"lsquo", u'\u2018'}, {"laquo", u'«'},   {"raquo", u'»'},
    {"agrave", u'à'},    {"aacute", u'á'},     {"acirc", u'â'},     {"auml", u'ä'},     {"ccedil", u'ç'},
    {"egrave", u'è'},    {"eacute", u'é'},     {"ecirc", u'ê'},     {"euml", u'ë'},     {"icirc", u'î'},
    {"iuml", u'ï'},      {"ocirc", u'ô'},      {"ouml", u'ö'},      {"ugrave", u'ù'},   {"ucirc", u'û'},
    {"uuml", u'ü'},      {"yuml", u'ÿ'},       {"oelig", u'œ'},     {"aelig", u'æ'},    {"Agrave", u'À'},
    {"Acirc", u'Â'},     {"Ccedil", u'Ç'},     {"Egrave", u'È'},    {"Eacute", u'É'},   {"Ecirc", u'Ê'},
    {"Icirc", u'Î'},     {"Ocirc", u'Ô'},      {"Ugrave", u'Ù'},    {"OElig", u'Œ'},    {"hellip", u'…'},
    {"ndash", u'–'},     {"mdash", u'—'},
};

// Only the text is lowered, so debut must be given in lower case. A text too short to hold it does
// not match.
bool CommencePar(std::u16string_view texte, std::size_t i, std::u16string_view debut)
{
    if (i + debut.size() > texte.size())
        return false;
    for (std::size_t k = 0; k < debut.size(); ++k)
        if (QChar(texte[i + k]).toLower().unicode() != debut[k])
            return false;
    return true;
}

// Accepts names such as "ls.1", "ls.1.gz" and "printf.3posix", but not "notes.txt": the suffix
// must begin with a digit or "n".
bool EstPageDeManuel(QString const &nom)
{
    static QRegularExpression const motif(QStringLiteral("\\.[0-9n][a-z0-9]*(\\.gz)?$"));
    return motif.match(nom).hasMatch();
}

} // namespace

// Counting and lookup both pass through here, so that "L’Été" and "l'été" share one key. A change
// on one side alone would make words impossible to find.
std::u16string CompteurFrequences::Normalise(std::u16string_view mot)
{
    QString q = QString::fromUtf16(mot.data(), static_cast<qsizetype>(mot.size())).toLower();
    q.replace(QChar(0x2019), QChar(u'\''));
    return q.toStdU16String();
}

// Expects a key already normalised. Empty keys and zero counts are refused, so no word is entered
// with a count of zero. The maximum is compared after the addition, which keeps it equal to the
// largest single count.
void CompteurFrequences::Ajoute(std::u16string cle, uint64_t n)
{
    if (cle.empty() || n == 0)
        return;
    uint64_t &c = comptes[std::move(cle)];
    c += n;
    total += n;
    maximum = std::max(maximum, c);
}

void CompteurFrequences::AjouteMot(std::u16string_view mot, uint64_t n) { Ajoute(Normalise(mot), n); }

// With a lecteurTexte set, the text goes to it whole and nothing is counted here. Otherwise a
// compound counts as a whole and again by its parts: "l'arc-en-ciel" adds itself, "l'", "arc",
// "en" and "ciel", so the total grows by five.
void CompteurFrequences::AjouteTexte(std::u16string_view texte)
{
    if (lecteurTexte) {
        lecteurTexte(texte);
        return;
    }
    std::size_t i = 0;
    while (i < texte.size()) {
        if (!EstLettre(texte[i])) {
            ++i;
            continue;
        }
        // A word: letters, with single hyphens and apostrophes between letters.
        std::size_t const debut = i;
        std::vector<std::size_t> coupures; // index of each inner hyphen or apostrophe
        while (i < texte.size()) {
            if (EstLettre(texte[i])) {
                ++i;
            } else if ((texte[i] == u'-' || EstApostrophe(texte[i])) && i + 1 < texte.size() &&
                       EstLettre(texte[i + 1])) {
                // The mark must have a letter on both sides: a closing quote, a trailing hyphen or
                // a double hyphen ends the word instead.
                coupures.push_back(i);
                ++i;
            } else {
                break;
            }
        }
        std::u16string_view const mot = texte.substr(debut, i - debut);
        AjouteMot(mot);
        if (!coupures.empty()) {
            std::size_t p = debut;
            for (std::size_t c : coupures) {
                // An elided part keeps its apostrophe ("l'", "qu'").
                std::size_t const fin = EstApostrophe(texte[c]) ? c + 1 : c;
                AjouteMot(texte.substr(p, fin - p));
                // The next part starts after the mark, whether or not the previous part kept it.
                p = c + 1;
            }
            AjouteMot(texte.substr(p, i - p));
        }
    }
}

// Each line has a lemma before "%" and a count after its last space: "ice_cream%1:13:00:: 1 5"
// adds 5 to "ice cream". Lines that repeat a lemma add up. The lemma goes straight to AjouteMot,
// so a key may hold spaces here, which the words cut by AjouteTexte never do.
void CompteurFrequences::AjouteCntlist(std::string_view texte)
{
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        std::string_view const ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        std::size_t const pourcent = ligne.find('%');
        std::size_t const espace = ligne.rfind(' ');
        if (pourcent == std::string_view::npos || pourcent == 0 || espace == std::string_view::npos ||
            espace < pourcent)
            continue;
        uint64_t n = 0;
        std::string_view const nombre = ligne.substr(espace + 1);
        auto const [p, ec] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), n);
        // from_chars stops quietly at the first character that is no digit, so the end is checked
        // too: "12x" is refused rather than read as 12.
        if (ec != std::errc() || p != nombre.data() + nombre.size())
            continue;
        QString lemme = QString::fromUtf8(ligne.data(), static_cast<qsizetype>(pourcent));
        lemme.replace(QChar(u'_'), QChar(u' '));
        AjouteMot(lemme.toStdU16String(), n);
    }
}

// Produces text fit for counting words, not for display. Font changes vanish so that "\fBls\fR"
// gives "ls", while an escape that stands for a character mostly becomes a space and separates
// words.
std::u16string CompteurFrequences::TexteDepuisRoff(std::u16string_view source)
{
    std::u16string sortie;
    sortie.reserve(source.size());
    std::size_t debut = 0;
    while (debut <= source.size()) {
        std::size_t fin = source.find(u'\n', debut);
        if (fin == std::u16string_view::npos)
            fin = source.size();
        std::u16string_view ligne = source.substr(debut, fin - debut);
        // After the last line this goes past the size, which ends the loop even when the source
        // has no final newline.
        debut = fin + 1;
        if (!ligne.empty() && (ligne[0] == u'.' || ligne[0] == u'\'')) {
            // A comment line goes whole.
            std::size_t k = 1;
            while (k < ligne.size() && (ligne[k] == u' ' || ligne[k] == u'\t'))
                ++k;
            if (k + 1 < ligne.size() && ligne[k] == u'\\' && (ligne[k + 1] == u'"' || ligne[k + 1] == u'#'))
                continue;
            // A request: its name goes, its arguments (the words of .B, .SH...) stay.
            std::size_t const espace = ligne.find_first_of(u" \t");
            // ".SH NAME" leaves " NAME"; a request without arguments leaves an empty line.
            ligne = espace == std::u16string_view::npos ? std::u16string_view() : ligne.substr(espace);
        }
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            char16_t const c = ligne[i];
            // Quotes group the arguments of a request; a space in their place keeps neighbouring
            // words apart.
            if (c == u'"') {
                sortie.push_back(u' ');
                continue;
            }
            if (c != u'\\') {
                sortie.push_back(c);
                continue;
            }
            if (++i >= ligne.size())
                break;
            char16_t const e = ligne[i];
            if (e == u'"' || e == u'#')
                break; // comment to the end of the line
            // Each case leaves i on the last character of its escape, and the loop's own increment
            // steps past it. An index beyond the line simply ends the loop.
            switch (e) {
            case u'-':
                sortie.push_back(u'-');
                break;
            case u'e':
            case u'\\':
                sortie.push_back(u' ');
                break;
            case u'(': // \(xx
                i += 2;
                sortie.push_back(u' ');
                break;
            case u'[': { // \[name]
                std::size_t const f = ligne.find(u']', i);
                i = f == std::u16string_view::npos ? ligne.size() : f;
                sortie.push_back(u' ');
                break;
            }
            case u'f':
            case u'*':
            case u'n':
            case u'F':
            case u'g':
            case u'k':
            case u'm':
            case u'Y': // \fB, \f(XX, \f[XX], \*x, \*(xx, \*[xx]
                if (i + 1 < ligne.size()) {
                    char16_t const s = ligne[i + 1];
                    if (s == u'(') {
                        // From the letter of "\f(CW", three steps reach the "W". A one-character
                        // name needs one step, and a bracketed one ends on its "]" or, if
                        // unclosed, takes the rest of the line.
                        i += 3;
                    } else if (s == u'[') {
                        std::size_t const f = ligne.find(u']', i + 1);
                        i = f == std::u16string_view::npos ? ligne.size() : f;
                    } else {
                        i += 1;
                    }
                }
                break;
            case u's': // \s+N, \s-N, \sN, \s(NN
                if (i + 1 < ligne.size() && (ligne[i + 1] == u'+' || ligne[i + 1] == u'-'))
                    ++i;
                while (i + 1 < ligne.size() && ligne[i + 1] >= u'0' && ligne[i + 1] <= u'9')
                    ++i;
                break;
            case u'&':
            case u'|':
            case u'^':
            case u'c':
            case u'%':
            case u':':
                break; // zero-width: a word goes on across them
            default:
                sortie.push_back(u' ');
                break;
            }
        }
        sortie.push_back(u'\n');
    }
    return sortie;
}

// A tag becomes a space, so words on either side of it stay separate. Comments, scripts and styles
// go with their content. Whatever is opened and never closed swallows the rest of the source.
std::u16string CompteurFrequences::TexteDepuisHtml(std::u16string_view source)
{
    std::u16string sortie;
    sortie.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        char16_t const c = source[i];
        if (c == u'<') {
            std::u16string_view fermeture;
            if (CommencePar(source, i, u"<!--"))
                fermeture = u"-->";
            else if (CommencePar(source, i, u"<script"))
                fermeture = u"</script>";
            else if (CommencePar(source, i, u"<style"))
                fermeture = u"</style>";
            std::size_t fin;
            if (!fermeture.empty()) {
                fin = i + 1;
                while (fin < source.size() && !CommencePar(source, fin, fermeture))
                    ++fin;
                // Without a closing mark the search stops at the end of the source, and min keeps
                // the index from passing it.
                fin = std::min(source.size(), fin + fermeture.size());
            } else {
                std::size_t const f = source.find(u'>', i);
                fin = f == std::u16string_view::npos ? source.size() : f + 1;
            }
            sortie.push_back(u' ');
            i = fin;
            continue;
        }
        if (c == u'&') {
            std::size_t const f = source.find(u';', i);
            // The limit leaves at most nine characters for the name. A bare "&" with a semicolon
            // far behind it is thus kept as an ordinary character.
            if (f != std::u16string_view::npos && f - i <= 10) {
                std::u16string_view const nom = source.substr(i + 1, f - i - 1);
                // The space stays for an unknown name or an invalid number, which then separates
                // words.
                char32_t car = u' ';
                if (!nom.empty() && nom[0] == u'#') {
                    std::string chiffres;
                    for (char16_t d : nom.substr(1))
                        chiffres.push_back(d < 0x80 ? static_cast<char>(d) : '?');
                    int const base = !chiffres.empty() && (chiffres[0] == 'x' || chiffres[0] == 'X') ? 16 : 10;
                    // from_chars takes no base prefix, so the "x" is skipped: "&#x2019;" parses
                    // "2019" in base 16, and "&#233;" parses "233" in base 10.
                    char const *p = chiffres.data() + (base == 16 ? 1 : 0);
                    uint32_t v = 0;
                    auto const [q, ec] = std::from_chars(p, chiffres.data() + chiffres.size(), v, base);
                    // Zero, values past the last code point and lone surrogates are refused, since
                    // none can be written as a character of the text.
                    if (ec == std::errc() && q == chiffres.data() + chiffres.size() && v > 0 && v <= 0x10FFFF &&
                        !(v >= 0xD800 && v <= 0xDFFF))
                        car = v;
                } else {
                    for (Entite const &e : kEntites) {
                        std::string_view const n = e.nom;
                        if (n.size() == nom.size() && std::equal(n.begin(), n.end(), nom.begin()))
                            car = e.car;
                    }
                }
                if (car >= 0x10000) {
                    // Splits the code point into a surrogate pair: U+1D49C less 0x10000 is 0xD49C,
                    // whose high bits give 0xD835 and whose low ten bits give 0xDC9C.
                    car -= 0x10000;
                    sortie.push_back(static_cast<char16_t>(0xD800 + (car >> 10)));
                    sortie.push_back(static_cast<char16_t>(0xDC00 + (car & 0x3FF)));
                } else {
                    sortie.push_back(static_cast<char16_t>(car));
                }
                i = f + 1;
                continue;
            }
        }
        sortie.push_back(c);
        ++i;
    }
    return sortie;
}

uint64_t CompteurFrequences::Compte(std::u16string_view mot) const
{
    auto const it = comptes.find(Normalise(mot));
    return it == comptes.end() ? 0 : it->second;
}

// Each halving of the count against the maximum costs one class. With a maximum of 1000, a count
// of 1000 gets kClasseMax; a count of 100 has a ratio of 10, whose floor(log2) is 3, and gets
// kClasseMax - 3. A word that was met never falls below 1, because 0 means absent.
uint8_t CompteurFrequences::ClassePourCompte(uint64_t compte, uint64_t maximum)
{
    if (compte == 0 || maximum == 0)
        return 0;
    // Capping the count at the maximum keeps the ratio at 1 or more, so palier cannot be negative.
    uint64_t const rapport = maximum / std::min(compte, maximum);
    int const palier = static_cast<int>(std::bit_width(rapport)) - 1; // floor(log2)
    return static_cast<uint8_t>(std::max(1, static_cast<int>(kClasseMax) - palier));
}

uint8_t CompteurFrequences::Classe(std::u16string_view mot) const { return ClassePourCompte(Compte(mot), maximum); }

void CompteurFrequences::AjouteFichier(QString const &chemin, uint64_t &restant)
{
    if (restant == 0)
        return;
    // gzopen also reads files that are not compressed, passing their bytes through, so both kinds
    // take the same path.
    gzFile f = gzopen(QFile::encodeName(chemin).constData(), "rb");
    if (f == nullptr)
        return;
    std::string octets;
    char tampon[1 << 16];
    for (;;) {
        // The budget is counted in unpacked bytes, not in the size of the file on disk.
        unsigned const voulu = static_cast<unsigned>(std::min<uint64_t>(sizeof tampon, restant));
        if (voulu == 0)
            break;
        int const lus = gzread(f, tampon, voulu);
        if (lus <= 0)
            break; // the end, or a damaged stream: what was read is kept
        octets.append(tampon, static_cast<std::size_t>(lus));
        restant -= static_cast<uint64_t>(lus);
    }
    gzclose(f);

    QString const nom = QFileInfo(chemin).fileName();
    if (nom == QStringLiteral("cntlist.rev")) {
        AjouteCntlist(octets);
        return;
    }
    std::u16string const texte =
        QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size())).toStdU16String();
    QString const sansGz = nom.endsWith(QStringLiteral(".gz")) ? nom.chopped(3) : nom;
    // The HTML test comes first, then the manual page test; any other name is read as plain text.
    // So "index.html" loses its tags, "ls.1.gz" its roff requests, and "README" is counted as it
    // is.
    if (sansGz.contains(QStringLiteral(".htm"), Qt::CaseInsensitive))
        AjouteTexte(TexteDepuisHtml(texte));
    else if (EstPageDeManuel(nom))
        AjouteTexte(TexteDepuisRoff(texte));
    else
        AjouteTexte(texte);
}

// Returns the number of files handed to AjouteFichier, whether or not they could be opened. The
// filter applies to a directory only; a single file is read whatever its name.
uint64_t CompteurFrequences::AjouteSource(QString const &chemin, QString const &filtre, uint64_t limiteOctets,
                                          Journal const &journal)
{
    QFileInfo const info(chemin);
    if (!info.exists()) {
        if (journal)
            journal("source absente, ignorée : " + chemin.toStdString());
        return 0;
    }
    // A limit of 0 means no limit and becomes the largest 64-bit value, so the code below needs no
    // special case.
    uint64_t restant = limiteOctets ? limiteOctets : ~uint64_t(0);
    if (!info.isDir()) {
        AjouteFichier(chemin, restant);
        return 1;
    }
    QStringList fichiers;
    QDirIterator it(chemin, filtre.isEmpty() ? QStringList() : QStringList{filtre}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        fichiers.append(it.next());
    // Byte order of the paths, never the locale's: the same files give the same
    // counts on every machine.
    std::sort(fichiers.begin(), fichiers.end(),
              [](QString const &a, QString const &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    uint64_t lus = 0;
    QSet<QString> vus; // a page linked under a second name is read once
    for (QString const &f : fichiers) {
        // The budget covers the files together, so the sorted order also decides which ones are
        // read before it runs out.
        if (restant == 0)
            break;
        QString const cible = QFileInfo(f).canonicalFilePath();
        if (vus.contains(cible))
            continue;
        vus.insert(cible);
        // The listed name is passed, not its target, so a link's own suffix decides how its
        // content is read.
        AjouteFichier(f, restant);
        ++lus;
    }
    if (fichiers.isEmpty() && journal)
        journal("source vide, ignorée : " + chemin.toStdString());
    return lus;
}

} // namespace lexique
