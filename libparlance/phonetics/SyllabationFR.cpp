// French syllabation: variants of the optional parts, the 27 ordered rules that
// cut a variant into syllables, and the audio names of plain words and of
// conjugated forms with their pronouns.

#include <algorithm>
#include <string>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/phonetics/Syllabation.h"

namespace dicophono {

namespace syllabation_fr {

// Character classes of the French notation, as bits, and the sets of letters the
// rules name, so that every one-character element is one table test.
enum : uint16_t {
    // Turns a French transcription into syllabified variants, syllable counts and audio file
    // names. ExplosePhonetique expands the optional parts, NettoiePhonetique cleans most of the
    // variants, and DonneInfoSyllabation cuts each one by running the ordered rules of
    // AppliqueRegles over a shared table of character classes. ConvertirPhonetiqueVersURL keeps
    // the first variant only and lines its syllables up with the written words to mark where words
    // end. DonneNomFichierAvecPronom first builds the sounds of the pronouns around the verb, then
    // goes through that same conversion. The instance's tables are filled and sorted in the
    // constructor and only read afterwards.
    kVoyelle = 1,
    kConsonne = 2,
    kConsonneK = 4, // a consonant that is neither liquid nor glide
    kLiquide = 8,
    kGlide = 16,
    kFricative = 32,
    kEnsDT = 64,          // d t
    kEnsObstruantes = 128, // S Z b f g k p s v z
    kEnsGlideLiquide = 256, // j l r w ÿ
    kEnsFKNPT = 512,      // f k n p t
    kEnsNasales = 1024,   // G N m n
    kEnsS = 2048,         // s
    kEnsT = 4096,         // t
    kEnsR = 8192,         // r
    // The bits must stay distinct powers of two within uint16_t; only 32768 is still free.
    kEnsFGKPST = 16384,   // f g k p s t
};

struct EnsembleLettres {
    uint16_t bit;
    std::u16string_view lettres;
};

// The sets overlap on purpose: s, for instance, is in kConsonne, kConsonneK, kFricative,
// kEnsObstruantes, kEnsS and kEnsFGKPST. A character in none of them, such as a hyphen or a space,
// has class 0 and matches no element, so no rule reaches across a separator or a cut already made.
constexpr EnsembleLettres kEnsembles[] = {
    {kVoyelle, u"IUaeiouy\u00C8\u00C9\u00E0\u00E2\u00E8\u00E9\u00EA\u00EB\u00F2\u00F4\u00F6\u00FB"},
    {kConsonne, u"GNSZbdfghjklmnprstvwxz\u00FF"},
    {kConsonneK, u"GNSZbdfghkmnpstvxz"},
    {kLiquide, u"lr"},
    {kGlide, u"jw\u00FF"},
    {kFricative, u"SZfsvz"},
    {kEnsDT, u"dt"},
    {kEnsObstruantes, u"SZbfgkpsvz"},
    {kEnsGlideLiquide, u"jlrw\u00FF"},
    {kEnsFKNPT, u"fknpt"},
    {kEnsNasales, u"GNmn"},
    {kEnsS, u"s"},
    {kEnsT, u"t"},
    {kEnsR, u"r"},
    {kEnsFGKPST, u"fgkpst"},
};

// The classes of every 16-bit unit, computed once.
struct TableClasses {
    // One entry for each value of a char16_t, so lookups need no bounds check.
    uint16_t classes[0x10000] = {};
    TableClasses()
    {
        for (EnsembleLettres const &e : kEnsembles)
            for (char16_t c : e.lettres)
                classes[c] |= e.bit;
    }
};

TableClasses const &Classes()
{
    // Built on the first call; the language makes concurrent first callers wait until it is
    // complete.
    static TableClasses const table;
    return table;
}

// One element of a rule: a class or set of one character, or one of a few
// letter sequences of one length.
struct Element {
    // A value other than 0 selects the class test and the sequences are then ignored; 0 selects
    // the sequences.
    uint16_t classe;
    std::u16string_view const *sequences;
    uint8_t nbSequences;
};

struct Regle {
    Element elements[7];
    // Counts elements, not characters: a sequence is one element but two or three characters. The
    // rule with kSeq3 has 3 elements and matches the 4 characters of asta.
    uint8_t nbElements;
    // At least 1 in every rule, because CorrespondRegle uses 0 to say that nothing matched.
    uint8_t coupeApres; // characters (not elements) before the hyphen
};

constexpr std::u16string_view kSeq3[] = {u"Sv", u"Zn", u"fn", u"vn", u"sf", u"sk", u"sp", u"st"};
constexpr std::u16string_view kSeq10[] = {u"SS", u"ZS", u"Zs", u"ss", u"vs", u"zs"};
constexpr std::u16string_view kSeq11[] = {u"sS", u"Sf"};
constexpr std::u16string_view kSeq26[] = {u"ksp", u"rts", u"sts"};

constexpr Element C1(uint16_t classe)
{
    return Element{classe, nullptr, 0};
}
template <std::size_t N>
constexpr Element Seq(std::u16string_view const (&sequences)[N])
{
    // Keeps a pointer to the array, which must therefore outlive the rule; the arrays used here
    // last as long as the program. The count is narrowed to 8 bits, so an array may hold 255
    // sequences at most.
    return Element{0, sequences, static_cast<uint8_t>(N)};
}

constexpr Element V = C1(kVoyelle);
constexpr Element C = C1(kConsonne);
constexpr Element K = C1(kConsonneK);
constexpr Element L = C1(kLiquide);
constexpr Element Y = C1(kGlide);
constexpr Element F = C1(kFricative);

// In order: each applies to exhaustion before the next, so an earlier rule wins
// where two overlap (apla: rule 7 makes a-pla before rule 8 could make ap-la).
constexpr Regle kRegles[27] = {
    {{V, V}, 2, 1},
    {{V, C, V}, 3, 1},
    {{V, Seq(kSeq3), V}, 3, 1},
    {{V, K, Y, V}, 4, 1},
    {{V, L, Y, V}, 4, 1},
    {{V, C1(kEnsDT), L, V}, 4, 1},
    {{V, C1(kEnsObstruantes), L, V}, 4, 1},
    {{V, C, C, V}, 4, 2},
    {{V, C1(kEnsDT), C1(kEnsR), Y, V}, 5, 1},
    {{V, Seq(kSeq10), C, V}, 4, 2},
    {{V, C, Seq(kSeq11), V}, 4, 3},
    {{V, F, K, K, V}, 5, 3},
    {{V, C1(kEnsGlideLiquide), F, C1(kEnsFKNPT), V}, 5, 2},
    {{V, C1(kEnsGlideLiquide), C1(kEnsNasales), L, V}, 5, 3},
    {{V, L, K, K, V}, 5, 3},
    {{V, K, L, K, V}, 5, 3},
    {{V, C, C, C, V}, 5, 2},
    {{V, C1(kEnsS), C1(kEnsT), C1(kEnsFGKPST), C, V}, 6, 3},
    {{V, Y, L, K, K, V}, 6, 4},
    {{V, C, L, K, C, V}, 6, 3},
    {{V, C, C, L, K, V}, 6, 4},
    {{V, L, K, L, Y, V}, 6, 2},
    {{V, L, F, K, C1(kEnsGlideLiquide), V}, 6, 2},
    {{V, L, C, C, C, V}, 6, 3},
    {{V, C, C, C, C, V}, 6, 2},
    {{V, Seq(kSeq26), C, C, V}, 5, 3},
    {{V, C, C, C, C, C, V}, 7, 2},
};

// The number of characters the element matches at i, 0 when it does not.
inline std::size_t Correspond(Element const &e, std::u16string_view t, std::size_t i, TableClasses const &table)
{
    if (i >= t.size())
        return 0;
    if (e.classe != 0)
        return (table.classes[t[i]] & e.classe) != 0 ? 1 : 0;
    // The first equal sequence wins. Near the end of the text substr returns fewer characters,
    // which simply compare unequal.
    for (uint8_t k = 0; k < e.nbSequences; ++k)
        if (t.substr(i, e.sequences[k].size()) == e.sequences[k])
            return e.sequences[k].size();
    return 0;
}

// The number of characters before the cut when the whole rule matches at i (a
// cut may fall inside a sequence of letters: av-spa), 0 when it does not.
inline std::size_t CorrespondRegle(Regle const &r, std::u16string_view t, std::size_t i, TableClasses const &table)
{
    // Moves by the characters each element matched, so that a sequence advances by its whole
    // length.
    std::size_t p = i;
    for (uint8_t k = 0; k < r.nbElements; ++k) {
        std::size_t const n = Correspond(r.elements[k], t, p, table);
        if (n == 0)
            return 0;
        p += n;
    }
    return r.coupeApres;
}

// Applies every rule to exhaustion; returns the number of hyphens inserted. A
// match's characters after the first are consonants and no rule starts with a
// consonant, so the scan after a cut resumes right after the hyphen: the same as
// scanning the changed text again from its start.
uint32_t AppliqueRegles(std::u16string &texte)
{
    TableClasses const &table = Classes();
    uint32_t coupes = 0;
    std::u16string sortie;
    for (Regle const &r : kRegles) {
        // This view is taken again for each rule because the swap at the end of the loop replaces
        // the text it points into.
        std::u16string_view const t = texte;
        // Most rules match nowhere in a word: the text is copied only from the
        // first match on.
        std::size_t i = 0;
        // Every rule begins with a vowel, so the cheap class test spares the full comparison at
        // all other characters.
        while (i < t.size() && ((table.classes[t[i]] & kVoyelle) == 0 || CorrespondRegle(r, t, i, table) == 0))
            ++i;
        if (i == t.size())
            continue;
        sortie.clear();
        sortie.reserve(texte.size() + texte.size() / 2 + 1);
        sortie.append(t.substr(0, i));
        while (i < t.size()) {
            // Only the characters before the cut are consumed, so the vowel that closes one match
            // can open the next: abaca is cut after the first a, then after ba, and becomes
            // a-ba-ca with 2 cuts.
            std::size_t const n = (table.classes[t[i]] & kVoyelle) != 0 ? CorrespondRegle(r, t, i, table) : 0;
            if (n != 0) {
                sortie.append(t.substr(i, n));
                sortie += u'-';
                ++coupes;
                i += n;
            } else {
                sortie += t[i++];
            }
        }
        // The old text's buffer goes to sortie and is reused by the next rule that matches.
        texte.swap(sortie);
    }
    return coupes;
}

bool EstSeparateurMots(char16_t c)
{
    return c == u'-' || c == u' ';
}

std::vector<std::u16string> DecoupeMots(std::u16string_view t)
{
    // Starts with one word, so the result is never empty. Neighbouring separators give empty
    // words, which the callers must accept: a--b gives a, an empty word and b.
    std::vector<std::u16string> mots(1);
    for (char16_t c : t) {
        if (EstSeparateurMots(c))
            mots.emplace_back();
        else
            mots.back() += c;
    }
    return mots;
}

std::vector<std::u16string_view> DecoupeSyllabes(std::u16string_view t)
{
    // The pieces are views into t, whose text must stay alive and unchanged while they are used.
    // There is always at least one piece, possibly empty.
    std::vector<std::u16string_view> syllabes;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const fin = t.find(u'-', debut);
        if (fin == std::u16string_view::npos) {
            syllabes.push_back(t.substr(debut));
            return syllabes;
        }
        syllabes.push_back(t.substr(debut, fin - debut));
        debut = fin + 1;
    }
}

UniChaine Texte(char const *utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

constinit nbk::ChaineN const kPhonetiqueQue(u"ke", TagStatique{});
constinit nbk::ChaineN const kPhonetiqueQu(u"k", TagStatique{});

} // namespace syllabation_fr

SyllabationFR::SyllabationFR()
    : tableFichier{
          {u'(', u'_'},      {u')', u'_'},      {u'\u00C8', u'6'}, {u'\u00C9', u'@'}, {u'\u00E0', u'Q'},
          {u'\u00E2', u'C'}, {u'\u00E8', u'B'}, {u'\u00E9', u'3'}, {u'\u00EA', u'4'}, {u'\u00EB', u'5'},
          {u'\u00F2', u'7'}, {u'\u00F4', u'9'}, {u'\u00F6', u'8'}, {u'\u00FB', u'c'}, {u'\u00FF', u'q'},
      }
{
    std::sort(tableFichier.begin(), tableFichier.end());
    // The order matters, as DonneNomFichierAvecPronom takes the first form that begins the
    // pronouns: the forms with "en" must come before the shorter ones, or "nous en " would be
    // taken for "nous ". An empty third member means there is no separate form for liaison.
    pronomsDevant = {
        {syllabation_fr::Texte("m'en "), nbk::ChaineN(u"m\u00E2"), nbk::ChaineN(u"m\u00E2n")},
        {syllabation_fr::Texte("t'en "), nbk::ChaineN(u"t\u00E2"), nbk::ChaineN(u"t\u00E2n")},
        {syllabation_fr::Texte("s'en "), nbk::ChaineN(u"s\u00E2"), nbk::ChaineN(u"s\u00E2n")},
        {syllabation_fr::Texte("nous en "), nbk::ChaineN(u"nuz\u00E2"), nbk::ChaineN(u"nuz\u00E2n")},
        {syllabation_fr::Texte("vous en "), nbk::ChaineN(u"vuz\u00E2"), nbk::ChaineN(u"vuz\u00E2n")},
        {syllabation_fr::Texte("m'"), nbk::ChaineN(u"m"), {}},
        {syllabation_fr::Texte("me "), nbk::ChaineN(u"me"), {}},
        {syllabation_fr::Texte("t'"), nbk::ChaineN(u"t"), {}},
        {syllabation_fr::Texte("te "), nbk::ChaineN(u"te"), {}},
        {syllabation_fr::Texte("s'"), nbk::ChaineN(u"s"), {}},
        {syllabation_fr::Texte("se "), nbk::ChaineN(u"se"), {}},
        {syllabation_fr::Texte("nous "), nbk::ChaineN(u"nu"), nbk::ChaineN(u"nuz")},
        {syllabation_fr::Texte("vous "), nbk::ChaineN(u"vu"), nbk::ChaineN(u"vuz")},
    };
    // Only the second member is read for the pronouns that follow the verb.
    pronomsDerriere = {
        {syllabation_fr::Texte("-t\u2019en"), nbk::ChaineN(u"t\u00E2"), {}}, {syllabation_fr::Texte("-nous-en"), nbk::ChaineN(u"nuz\u00E2"), {}},
        {syllabation_fr::Texte("-vous-en"), nbk::ChaineN(u"vuz\u00E2"), {}}, {syllabation_fr::Texte("-toi"), nbk::ChaineN(u"twa"), {}},
        {syllabation_fr::Texte("-nous"), nbk::ChaineN(u"nu"), {}},          {syllabation_fr::Texte("-vous"), nbk::ChaineN(u"vu"), {}},
    };
    sujets = {
        {syllabation_fr::Texte("j\u2019"), nbk::ChaineN(u"Z"), {}},
        {syllabation_fr::Texte("je"), nbk::ChaineN(u"Ze"), {}},
        {syllabation_fr::Texte("je/j\u2019"), nbk::ChaineN(u"Ze"), {}},
        {syllabation_fr::Texte("tu"), nbk::ChaineN(u"ty"), {}},
        {syllabation_fr::Texte("il"), nbk::ChaineN(u"il"), {}},
        {syllabation_fr::Texte("elle"), nbk::ChaineN(u"\u00E8l"), {}},
        {syllabation_fr::Texte("on"), nbk::ChaineN(u"\u00F4"), nbk::ChaineN(u"\u00F4n")},
        {syllabation_fr::Texte("nous"), nbk::ChaineN(u"nu"), nbk::ChaineN(u"nuz")},
        {syllabation_fr::Texte("vous"), nbk::ChaineN(u"vu"), nbk::ChaineN(u"vuz")},
        {syllabation_fr::Texte("ils"), nbk::ChaineN(u"il"), nbk::ChaineN(u"ilz")},
        {syllabation_fr::Texte("elles"), nbk::ChaineN(u"\u00E8l"), nbk::ChaineN(u"\u00E8lz")},
    };
    // The lookup in DonneNomFichierAvecPronom is a binary search with this same comparison; the
    // two must change together.
    std::sort(sujets.begin(), sujets.end(),
              [](Pronom const &a, Pronom const &b) { return a.forme.Texte() < b.forme.Texte(); });
}

SyllabationFR::~SyllabationFR() = default;

nbk::ChaineN SyllabationFR::DonnePrononciationCible(nbk::ChaineN const &phonetique) const
{
    std::u16string_view const t = phonetique.Prete();
    std::u16string sortie;
    sortie.reserve(t.size());
    // Once an opening has no closing after it, none of the later ones has: the
    // search stops there, so that no text costs more than one pass.
    bool fermeturePlusLoin = true;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t const c = t[i];
        if (c == u'{' || c == u'}')
            continue;
        if (c == u'(' && fermeturePlusLoin) {
            // Takes the first closing parenthesis, without nesting: a(b)c gives ac, but (a(b)c)d
            // gives c)d.
            std::size_t const fin = t.find(u')', i + 1);
            if (fin != std::u16string_view::npos) {
                // The loop's own increment then steps past the closing parenthesis.
                i = fin;
                continue;
            }
            fermeturePlusLoin = false;
        }
        sortie += c;
    }
    return nbk::ChaineN(sortie);
}

nbk::ListeT<nbk::ChaineN> SyllabationFR::ExplosePhonetique(nbk::ChaineN const &phonetique, bool garderSeparateurs) const
{
    std::u16string_view const t = phonetique.Prete();
    nbk::ListeT<nbk::ChaineN> resultat;
    std::size_t const ouvertures = std::count(t.begin(), t.end(), u'(') + std::count(t.begin(), t.end(), u'[');
    std::size_t const fermetures = std::count(t.begin(), t.end(), u')') + std::count(t.begin(), t.end(), u']');
    // Only the totals are compared, round and square together. A text without optional parts is
    // returned as it stands, separators included whatever garderSeparateurs says, which is why
    // DonneInfosSyllabations and PhonetiqueSyllabee still clean each variant.
    if (ouvertures != fermetures || ouvertures == 0) {
        resultat.Ajoute(phonetique);
        return resultat;
    }
    std::u16string copie(t);
    // Optional parts at the very end are dropped and produce no variants: ab(c) gives ab alone.
    while (!copie.empty() && (copie.back() == u')' || copie.back() == u']')) {
        std::size_t const ouverture = copie.find_last_of(u"([", copie.size() - 1);
        copie.erase(ouverture == std::u16string::npos ? 0 : ouverture);
    }
    // A text that was nothing but optional parts, such as [a], gives an empty list, so callers
    // must not assume a first variant.
    if (copie.empty())
        return resultat;
    // Counted after the final parts were dropped, so those do not use up the limit. Eight parts
    // give 256 variants.
    if (std::count(copie.begin(), copie.end(), u'(') + std::count(copie.begin(), copie.end(), u'[') >
        kMaxPartiesOptionnelles) {
        resultat.Ajoute(phonetique);
        return resultat;
    }
    // Starts from one empty variant, to which the ordinary characters are added.
    std::vector<std::u16string> variantes(1);
    bool optionnel = false;
    std::size_t prenantLaPartie = 1;
    for (char16_t c : copie) {
        if (c == u'(' || c == u'[') {
            // Each opening doubles the variants. The first half receives the part and the copies
            // go without it, so the variant with all the expanded parts stays first: a(b)c goes
            // from a to a, a, then ab, a, and ends as abc, ac.
            std::size_t const n = variantes.size();
            variantes.reserve(2 * n);
            for (std::size_t i = 0; i < n; ++i)
                variantes.push_back(variantes[i]);
            prenantLaPartie = n;
            optionnel = true;
        } else if (c == u')' || c == u']') {
            optionnel = false;
        } else if (!garderSeparateurs && syllabation_fr::EstSeparateurMots(c)) {
            continue;
        } else {
            // Inside a part only the first half grows; outside, all the variants do.
            std::size_t const n = optionnel ? prenantLaPartie : variantes.size();
            for (std::size_t i = 0; i < n; ++i)
                variantes[i] += c;
        }
    }
    for (std::u16string const &v : variantes)
        resultat.Ajoute(nbk::ChaineN(v));
    return resultat;
}

void SyllabationFR::DonneInfoSyllabation(InfoSyllabation &info) const
{
    std::u16string texte(info.phonSyllabay.Prete());
    uint32_t const coupes = syllabation_fr::AppliqueRegles(texte);
    info.phonSyllabay = nbk::ChaineN(texte);
    // The count must already be 1 for a text that is not empty, since n cuts make n + 1 syllables.
    // An empty text was set to 0 by the constructor and has no cuts, so it stays at 0.
    for (uint32_t i = 0; i < coupes; ++i)
        info.AjouteSyllabe();
}

void SyllabationFR::DonneInfosSyllabations(nbk::ChaineN const &phonetique, nbk::ListeT<InfoSyllabation> &infos) const
{
    nbk::ListeT<nbk::ChaineN> const variantes = ExplosePhonetique(phonetique, false);
    // Filled aside and moved at the end, so the caller's list keeps its old content until all the
    // variants are ready.
    nbk::ListeT<InfoSyllabation> nouvelles;
    for (nbk::ChaineN const &v : variantes) {
        // The clean-up must come before the cutting: it removes hyphens, and would remove those
        // between syllables too.
        InfoSyllabation info(NettoiePhonetique(v, false), 1);
        DonneInfoSyllabation(info);
        nouvelles.Ajoute(std::move(info));
    }
    infos = std::move(nouvelles);
}

void SyllabationFR::PhonetiqueSyllabee(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const
{
    for (nbk::ChaineN const &v : ExplosePhonetique(phonetique, false)) {
        InfoSyllabation info(NettoiePhonetique(v, false), 1);
        DonneInfoSyllabation(info);
        sortie.Ajoute(info.DonnePhonSyllabay());
    }
}

void SyllabationFR::PhonetiqueSyllabeeAvecSep(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const
{
    for (nbk::ChaineN const &v : ExplosePhonetique(phonetique, true)) {
        // The separators kept here stop the rules at word boundaries: "la ami" gives "la a-mi",
        // while PhonetiqueSyllabee joins the words and gives la-a-mi. A hyphen in the result can
        // thus be a written one or a cut.
        InfoSyllabation info(NettoiePhonetique(v, true), 1);
        DonneInfoSyllabation(info);
        sortie.Ajoute(info.DonnePhonSyllabay());
    }
}

nbk::ListeT<unsigned> SyllabationFR::NbSyllabes(nbk::ChaineN const &phonetique) const
{
    nbk::ListeT<unsigned> comptes;
    // An empty transcription gives one count of 0, where the English class gives an empty list.
    if (phonetique.EstVide()) {
        comptes.Ajoute(0);
        return comptes;
    }
    // One count per variant, in the order of ExplosePhonetique: la(mi)ta gives 3 for la-mi-ta,
    // then 2 for la-ta.
    for (nbk::ChaineN const &v : ExplosePhonetique(phonetique, false)) {
        InfoSyllabation info(v, 1);
        DonneInfoSyllabation(info);
        comptes.Ajoute(info.DonneNbSyllabes());
    }
    return comptes;
}

nbk::ChaineN SyllabationFR::ConvertirPhonetiqueVersURL(nbk::ChaineN const &phonetique,
                                                       nbk::ListeT<InfoSyllabation> *infos) const
{
    nbk::ChaineN const prononcee = DonnePrononciationCible(phonetique);
    nbk::ListeT<InfoSyllabation> propres;
    // Works directly in the caller's list when there is one, so its former content is replaced.
    nbk::ListeT<InfoSyllabation> &liste = infos ? *infos : propres;
    DonneInfosSyllabations(prononcee, liste);
    // The list is empty when the text holds only bracketed parts, for example [a]; the name is
    // then empty too.
    if (liste.EstVide() || liste[0].DonnePhonSyllabay().EstVide())
        return nbk::ChaineN();

    // The words come from the text before clean-up, because the syllabified variant no longer has
    // its separators.
    std::vector<std::u16string> mots = syllabation_fr::DecoupeMots(prononcee.Prete());
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (mots[i] != u"j")
            continue;
        // Only the first "j" is considered, and joined only when another word follows.
        if (i + 2 < mots.size() && (mots[i + 1] == u"a" || mots[i + 1] == u"\u00E0")) {
            mots[i] += mots[i + 1];
            mots.erase(mots.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
        break;
    }

    // These are views into the first entry of the list, which must not change until the result is
    // built.
    std::vector<std::u16string_view> const syllabes = syllabation_fr::DecoupeSyllabes(liste[0].DonnePhonSyllabay().Prete());
    // Where each word ends: the index of its last syllable, -1 before any. The
    // alignment never reads a syllable past the last one.
    std::vector<std::ptrdiff_t> fins;
    fins.reserve(mots.size());
    // The end of the previous word that no syllable has used yet, because it begins a syllable
    // finished by the next word.
    std::u16string porte;
    std::size_t j = 0;
    for (std::u16string const &mot : mots) {
        std::u16string_view w = mot;
        while (!w.empty() && j < syllabes.size()) {
            std::u16string_view const s = syllabes[j];
            // The number of letters this word must supply once the carried ones are counted.
            std::size_t const m = s.size() > porte.size() ? s.size() - porte.size() : 0;
            std::u16string_view const debut = w.substr(0, std::min(m, w.size()));
            // The syllable must be exactly the carried letters followed by the start of this word.
            // For "lez ami", cut as le-za-mi, the first word uses le and carries z; the second
            // then completes za and uses mi. The ends are 0 and 2, and the result is
            // (le0)-(za0)(mi1).
            if (porte.size() + debut.size() == s.size() && s.substr(0, porte.size()) == porte &&
                s.substr(porte.size()) == debut) {
                w.remove_prefix(debut.size());
                porte.clear();
                ++j;
            } else {
                // The word ends inside a syllable: what is left of it replaces the former carry,
                // and the syllable is tried again with the next word.
                porte.assign(w);
                break;
            }
        }
        // An empty word gets the same end as the word before it. The ends never decrease, which
        // lets the loop below go through them once.
        fins.push_back(static_cast<std::ptrdiff_t>(j) - 1);
    }

    std::u16string resultat(1, u'(');
    std::size_t motCourant = 0;
    for (std::size_t s = 0; s < syllabes.size(); ++s) {
        resultat.append(syllabes[s]);
        // The last syllable is closed by 1 and opens no further group, whatever the word ends say.
        if (s + 1 == syllabes.size()) {
            resultat += u"1)";
            break;
        }
        // Words that ended before this syllable (empty pieces, say) mark nothing.
        while (motCourant < fins.size() && fins[motCourant] < static_cast<std::ptrdiff_t>(s))
            ++motCourant;
        if (motCourant < fins.size() && fins[motCourant] == static_cast<std::ptrdiff_t>(s)) {
            resultat += u"0)-(";
            ++motCourant;
        } else {
            resultat += u"0)(";
        }
    }
    return nbk::ChaineN(resultat);
}

nbk::ChaineN SyllabationFR::DonneNomFichierAvecPronom(nbk::ChaineN const &phonetiqueVerbe,
                                                      typInfoPronomConjug const &info, bool liaison) const
{
    std::u16string p(phonetiqueVerbe.Prete());
    // Tested on the written form, not on the sounds, so a written h counts as well.
    bool const verbeVoyelle = !info.formeVerbe.EstVide() && UniCaractere::EstVoyelleOuH(info.formeVerbe.PremierCar());
    bool pronomDevant = false;
    // The sounds are added outwards from the verb, each insertion at the front: pronoun, then
    // subject, then subordinating word. Changing the order of these blocks would change the order
    // of the sounds.
    for (Pronom const &pronom : pronomsDevant) {
        if (!info.pronoms.CommencePar(pronom.forme, UniChaine::kMalgrayBlancsEtPonct))
            continue;
        if (liaison && !pronom.phonetiqueDevantVoyelle.EstVide()) {
            p.insert(0, pronom.phonetiqueDevantVoyelle.Prete());
        } else {
            std::u16string avant(pronom.phonetique.Prete());
            // The hyphen keeps the pronoun and the verb apart as two words, which
            // ConvertirPhonetiqueVersURL shows as 0)-( in the name.
            if (!liaison && verbeVoyelle)
                avant += u'-';
            p.insert(0, avant);
        }
        // The subject no longer touches the verb, so below it takes its plain form, with neither
        // liaison nor hyphen.
        pronomDevant = true;
        break;
    }
    for (Pronom const &pronom : pronomsDerriere) {
        if (info.pronoms.TerminePar(pronom.forme, UniChaine::kMalgrayBlancsEtPonct)) {
            p.append(pronom.phonetique.Prete());
            break;
        }
    }
    if (!info.sujet.EstVide()) {
        auto const it = std::lower_bound(sujets.begin(), sujets.end(), info.sujet,
                                         [](Pronom const &a, UniChaine const &s) { return a.forme.Texte() < s.Texte(); });
        // lower_bound only gives the first form not less than the subject, so equality must still
        // be checked.
        bool const connu = it != sujets.end() && it->forme.Texte() == info.sujet.Texte();
        std::u16string avant;
        if (connu) {
            if (pronomDevant) {
                avant = it->phonetique.Prete();
            } else if (liaison) {
                // A subject without a separate liaison form, such as "il" or "tu", keeps its plain
                // one. For "nous" and the sounds èmô of "aimons", liaison gives nuzèmô and the
                // string (nu0)(zè0)(mô1); without it, nu-èmô gives (nu0)-(è0)(mô1).
                avant = it->phonetiqueDevantVoyelle.EstVide() ? it->phonetique.Prete()
                                                              : it->phonetiqueDevantVoyelle.Prete();
            } else {
                avant = it->phonetique.Prete();
                if (verbeVoyelle)
                    avant += u'-';
            }
        } else if (!pronomDevant && !liaison && verbeVoyelle) {
            avant = u"-";
        }
        p.insert(0, avant);
    }
    // Added last so that it stands before the subject: "qu'" with "il" begins with kil. Any other
    // subordinating word adds nothing.
    if (info.subordonnant.Texte() == u"que ")
        p.insert(0, syllabation_fr::kPhonetiqueQue.Prete());
    else if (info.subordonnant.Egal(UniChaine(u"qu'"), UniChaine::kMalgrayBlancsEtPonct))
        p.insert(0, syllabation_fr::kPhonetiqueQu.Prete());
    return ConvertirURLVersFichier(ConvertirPhonetiqueVersURL(nbk::ChaineN(p)), nbk::ChaineN(), true);
}

} // namespace dicophono
