/*
 * Gathers the text work around pronunciations: comparing successive syllables, building audio file
 * names, stripping bracketed parts, ordering rhymes, producing the markup that switches alphabets,
 * and framing a word's letters for phonetic generation. The parts are largely independent and
 * share little beyond constant strings. File names and paths go through character replacement
 * before use, and translated labels are escaped before they enter the markup. The
 * language-specific pieces, such as the character table and the generation data, are obtained
 * through member calls.
 */
#include "libparlance/phonetics/Syllabation.h"

#include <algorithm>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/UniCaractere.h"

namespace dicophono {

namespace {

EmplacementCommun<SyllabationFR> gSyllabationFR;
EmplacementCommun<SyllabationEN> gSyllabationEN;

// constinit makes the compiler reject a constant that would need run-time initialisation, so these
// strings are ready even for code that runs during static initialisation.
#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})

// Rhymes.
TEXTE_STATIQUE(kSeparateurChemin, u"/");
TEXTE_STATIQUE(kExtensionMp3, u".mp3");
// A character's place in this string is its rank for ComparePhonetiqueRimes: the hyphen is 0, a is
// 1, and b is 4 after the two accented forms of a. Upper and lower case are distinct symbols here,
// so moving or inserting a character changes the sort order of rhymes.
TEXTE_STATIQUE(kOrdreRimes, u"-a\u00E0\u00E2bdDe\u00E9\u00C9\u00E8\u00C8\u00EA\u00EBfgGiIjklmnNo\u00F2\u00F4\u00F6prsStTuU\u00FBvwxy\u00FFzZ");

UniChaine Uni(nbk::ChaineN const &c)
{
    return UniChaine(c.Prete());
}

// Whether a character may stand in an audio file name as it is.
bool CaractereSurDansNomFichier(char16_t c)
{
    // The dot, slashes and the question mark are left out; ConvertirURLVersFichier turns them into
    // an underscore unless its table gives a replacement.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'_' || c == u'@' || c == u'+';
}

// A path piece with every "\\" and ".." written "_", and every "/" too unless
// garderBarres (a file name may carry its own subfolder).
std::u16string NeutraliseComposant(std::u16string_view texte, bool garderBarres)
{
    std::u16string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char16_t const c = texte[i];
        if ((c == u'/' && !garderBarres) || c == u'\\') {
            sortie += u'_';
        } else if (c == u'.' && i + 1 < texte.size() && texte[i + 1] == u'.') {
            // A run of two or more dots becomes a single underscore, while a lone dot is kept:
            // "a...b" gives "a_b" and "a.b" stays. The inner loop stops on the last dot of the
            // run, and the outer increment then steps past it.
            sortie += u'_';
            while (i + 1 < texte.size() && texte[i + 1] == u'.')
                ++i;
        } else {
            sortie += c;
        }
    }
    return sortie;
}

} // namespace

TEXTE_STATIQUE(kDiffCaractere, u"<diff>%c</diff>");
TEXTE_STATIQUE(kDiffReste, u"<diff>%s</diff>");
// The four %s are filled by position in DonneXMLBasculeAlphabet: house label, house tooltip, API
// label, API tooltip. Reordering the attributes means reordering the arguments there.
TEXTE_STATIQUE(kChaineAfficherAlpaPhon, u"<chaineAfficherAlpaPhon valeur_maison=\"%s\" infobulle_maison=\"%s\" "
                                        u"valeur_api=\"%s\" infobulle_api=\"%s\"/>");

SyllabationFR *SyllabationFR::Commun()
{
    return gSyllabationFR.Donne();
}

SyllabationEN *SyllabationEN::Commun()
{
    return gSyllabationEN.Donne();
}

InfoSyllabation::InfoSyllabation(nbk::ChaineN phonetique, uint32_t nb)
{
    Init(std::move(phonetique), nb);
}

void InfoSyllabation::Init(nbk::ChaineN phonetique, uint32_t nb)
{
    phonSyllabay = std::move(phonetique);
    // An empty transcription forces the count to 0, whatever the caller passed.
    nbSyllabes = phonSyllabay.EstVide() ? 0 : nb;
}

// Appends to sortie each syllable without the prefix it shares with the one before, and without
// the hyphens. "pa-pi" gives "pa" then "i", so "pai" is appended. The result tells whether some
// syllable nearly repeats its predecessor.
bool InfoSyllabation::Minimise(nbk::ChaineN &sortie) const
{
    std::u16string_view const t = phonSyllabay.Prete();
    std::u16string_view precedente;
    bool repetition = false;
    std::size_t debut = 0;
    // The bound is inclusive so that an empty text or a trailing hyphen still yields one last,
    // empty syllable. The break below ends the loop once the end of the text is reached.
    while (debut <= t.size()) {
        std::size_t fin = t.find(u'-', debut);
        if (fin == std::u16string_view::npos)
            fin = t.size();
        std::u16string_view const syllabe = t.substr(debut, fin - debut);
        std::size_t p = 0;
        while (p < syllabe.size() && p < precedente.size() && syllabe[p] == precedente[p])
            ++p;
        sortie.AjouteFin(nbk::ChaineN(syllabe.substr(p)));
        // A repetition needs at least two shared leading characters, at most one character left
        // over, and a vowel in the syllable. In "pat-pas" two are shared and one remains, so it
        // counts; in "pa-pi" only one is shared, so it does not.
        if (p > 1 && p + 1 >= syllabe.size() && !syllabe.empty() &&
            std::any_of(syllabe.begin(), syllabe.end(), [](char16_t c) { return UniCaractere::EstVoyelle(c); }))
            repetition = true;
        // The comparison uses the full previous syllable, not the shortened form that was
        // appended.
        precedente = syllabe;
        if (fin == t.size())
            break;
        debut = fin + 1;
    }
    return repetition;
}

Syllabation::~Syllabation() = default;

nbk::ChaineN Syllabation::DonnePrononciationCible(nbk::ChaineN const &phonetique) const
{
    return phonetique;
}

nbk::ChaineN Syllabation::ConvertirURLVersFichier(nbk::ChaineN const &url, nbk::ChaineN const &requete,
                                                  bool sousDossier) const
{
    TableCaracteres const &table = TableConversionCarURLFichier();
    std::u16string nom;
    nom.reserve(url.Longueur() + 4);
    for (char16_t c : url.Prete()) {
        // The binary search requires the table sorted by its first character. A table entry takes
        // precedence over the list of allowed characters, even for a letter or digit.
        auto const it = std::lower_bound(table.begin(), table.end(), c,
                                         [](std::pair<char16_t, char16_t> const &e, char16_t v) { return e.first < v; });
        if (it != table.end() && it->first == c)
            nom += it->second;
        else
            nom += CaractereSurDansNomFichier(c) ? c : u'_';
    }
    // The subfolder is made of the second and third characters of the converted name: "maison"
    // becomes "ai/maison". A name of one or two characters gets none. This runs before the query
    // is appended, so the query never affects the folder.
    if (sousDossier && nom.size() > 2)
        nom = nom.substr(1, 2) + u'/' + nom;
    if (!requete.EstVide()) {
        std::u16string copie;
        for (char16_t c : requete.Prete()) {
            if (c == u'.')
                copie += u'-';
            else if (c == u'&')
                copie += u"??";
            else if (c == u'/' || c == u'\\')
                copie += u'_';
            else
                copie += c;
        }
        nom += u'?';
        nom += copie;
        nom += u'?';
    }
    return nbk::ChaineN(nom);
}

nbk::ChaineN NettoiePhonetique(nbk::ChaineN const &texte, bool garderBlancsEtTirets)
{
    std::u16string t;
    t.reserve(texte.Longueur());
    for (char16_t c : texte.Prete())
        if (garderBlancsEtTirets || (c != u' ' && c != u'-'))
            t += c;
    // The pairs are handled in this order, each on the text left by the one before. In "(a[)]b)"
    // the square brackets go first, leaving "(ab)", which the round pair then removes entirely.
    static constexpr char16_t kPaires[3][2] = {{u'[', u']'}, {u'{', u'}'}, {u'(', u')'}};
    for (auto const &paire : kPaires) {
        if (t.find(paire[0]) == std::u16string::npos)
            continue;
        // One pass: a span removed never brings a closing before its opening, so
        // the scan goes on from where the span began.
        std::u16string reste;
        reste.reserve(t.size());
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == paire[0]) {
                // A span ends at the first closing character after its opening, without counting
                // nested openings: "x[a[b]c]y" becomes "xc]y".
                std::size_t const fin = t.find(paire[1], i + 1);
                if (fin == std::u16string::npos) {
                    // No closing after this opening, so none after a later one.
                    reste.append(t, i, std::u16string::npos);
                    break;
                }
                i = fin + 1;
                continue;
            }
            reste += t[i++];
        }
        t.swap(reste);
    }
    return nbk::ChaineN(t);
}

int ComparePhonetiqueRimes(UniChaine const &a, UniChaine const &b)
{
    std::u16string_view const ordre = kOrdreRimes.Prete();
    auto rang = [&](char16_t c) {
        std::size_t const p = ordre.find(c);
        // Characters outside the order all get the same rank, after every listed one. Two
        // different unlisted characters therefore tie, and a result of 0 does not prove that the
        // texts are identical.
        return p == std::u16string_view::npos ? ordre.size() : p;
    };
    std::u16string const &ta = a.Texte();
    std::u16string const &tb = b.Texte();
    std::size_t const n = std::min(ta.size(), tb.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t const ra = rang(ta[i]);
        std::size_t const rb = rang(tb[i]);
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    // With no difference in the common part, the shorter text comes first: "b" before "ba".
    if (ta.size() == tb.size())
        return 0;
    return ta.size() < tb.size() ? -1 : 1;
}

UniChaine DonneCheminPrononciationRime(UniChaine const &dossier, UniChaine const &fichier)
{
    // The folder must stay a single level, so its slashes are replaced, while the file may keep
    // its own. Folder "fr/a" and file "x/y" give "fr_a/x/y.mp3".
    UniChaine chemin(NeutraliseComposant(dossier.Texte(), false));
    chemin += Uni(kSeparateurChemin);
    chemin += UniChaine(NeutraliseComposant(fichier.Texte(), true));
    chemin += Uni(kExtensionMp3);
    return chemin;
}

UniChaine DonneXMLBasculeAlphabet(int typeAlphabetMaison,
                                  std::function<UniChaine(ChaineLocalisable const &)> const &localise)
{
    // The disambiguations are the translators' notes of each message.
    static constexpr ChaineLocalisable kApi("Afficher en API",
                                            "Lien pour afficher l'alphabet phonétique international. Texte abrégé.",
                                            "Ling");
    static constexpr ChaineLocalisable kApiLongue(
        "Afficher en alphabet phonétique international",
        "Lien pour afficher l'alphabet phonétique international. Texte non-abrégé.", "Ling");
    static constexpr ChaineLocalisable kApf("Afficher en APF",
                                            "Lien pour afficher l'alphabet maison français. Texte abrégé.", "Ling");
    static constexpr ChaineLocalisable kApfLongue("Afficher en alphabet phonétique français",
                                                  "Lien pour afficher l'alphabet maison français. Texte non-abrégé.",
                                                  "Ling");
    static constexpr ChaineLocalisable kTpi(
        "Afficher en TPI", "Lien pour afficher l'alphabet maison anglophone. (In English: respelling). Texte abrégé.",
        "Ling");
    static constexpr ChaineLocalisable kTpiLongue(
        "Afficher en transcription phonétique intuitive",
        "Lien pour afficher l'alphabet maison anglophone. (In English: respelling). Texte non-abrégé.", "Ling");
    auto echappe = [&](ChaineLocalisable const &texte) {
        UniChaine t = localise(texte);
        // Escaping comes after translation because the translated text lands inside quoted
        // attributes, where a quotation mark would end the value early.
        t.EncodeCaracteresReservesHTML();
        return t;
    };
    UniChaine maison;
    UniChaine maisonLongue;
    // Type 1 selects the APF labels and type 2 the TPI ones. For another value both house strings
    // stay empty, and the element is still produced with its API labels.
    if (typeAlphabetMaison == 1) {
        maison = echappe(kApf);
        maisonLongue = echappe(kApfLongue);
    } else if (typeAlphabetMaison == 2) {
        maison = echappe(kTpi);
        maisonLongue = echappe(kTpiLongue);
    }
    UniChaine const api = echappe(kApi);
    UniChaine const apiLongue = echappe(kApiLongue);
    UniChaine xml;
    xml.Format(Uni(kChaineAfficherAlpaPhon), &maison, &maisonLongue, &api, &apiLongue);
    return xml;
}

} // namespace dicophono

namespace rdicophon {

namespace {
constinit nbk::ChaineN const kFrontiereMot(u"_", TagStatique{});
constinit nbk::ChaineN const kFinMot(u"$", TagStatique{});
} // namespace

GenerateurPhonetique::~GenerateurPhonetique() = default;

std::shared_ptr<GenerateurPhonetique::DonneesGeneration> const &GenerateurPhonetique::PreteDonneesGeneration()
{
    // The data is created on the first request and kept for later ones. If CreeDonneesGeneration
    // gives a null pointer, the next call tries again.
    if (!donnees)
        donnees = CreeDonneesGeneration();
    return donnees;
}

nbk::ListeT<std::pair<double, nbk::ChaineN>> GenerateurPhonetique::Genere(ContextePerso const &, nbk::ChaineN const &,
                                                                         int)
{
    // This implementation ignores its arguments and proposes no pronunciation.
    return nbk::ListeT<std::pair<double, nbk::ChaineN>>();
}

UniChaine GenerateurPhonetique::DonneContexteMot(UniChaine const &lettres)
{
    // Frames the letters with boundary marks and an end mark: "chat" becomes "_chat_$".
    UniChaine contexte(kFrontiereMot.Prete());
    contexte += lettres;
    contexte += UniChaine(kFrontiereMot.Prete());
    contexte += UniChaine(kFinMot.Prete());
    return contexte;
}

UniChaine GenerateurPhonetique::ReduisContexte(UniChaine contexte)
{
    char16_t const frontiere = kFrontiereMot.Prete()[0];
    char16_t const fin = kFinMot.Prete()[0];
    // Only one boundary is removed at the front, whereas the loop below removes every trailing
    // boundary or end mark. "_chat_$" gives back "chat", but "__chat" keeps one leading mark.
    if (contexte.PremierCar() == frontiere)
        contexte.EnleveDebut(1);
    // The emptiness test ends the loop for a context made of marks alone, such as "_$".
    while (!contexte.EstVide() && (contexte.DernierCar() == frontiere || contexte.DernierCar() == fin))
        contexte.EnleveFin(1);
    return contexte;
}

} // namespace rdicophon
