// The French conjugation tables: the simple tenses from the forms of the verb's
// entry in the lexicon, the compound tenses from its auxiliaries (avoir, être,
// read from the lexicon's own entries of those verbs), the pronominal form, the
// agreement of the past participle, and the elision of "je", "me", "te", "se" and
// "que" before a vowel or a mute h (an aspirated h keeps them whole:
// "je hais").

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "modules/common/lexical/ConjugaisonsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/ProprietesVerbe.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/fr/HAspireFR.h"

namespace {

using namespace lexique::traits;
using modules::TableConjugaison;
using Formes = std::span<std::u16string_view const>;
using namespace std::string_view_literals;

// The guide articles on the agreement of the past participle, and on that of
// the pronominal verbs.
constexpr int kGuideAccordParticipe = 301;
constexpr int kGuideParticipePronominaux = 302;

constexpr uint32_t kPersonnes[6] = {kPremierePersonne | kSingulier, kDeuxiemePersonne | kSingulier,
                                    kTroisiemePersonne | kSingulier, kPremierePersonne | kPluriel,
                                    kDeuxiemePersonne | kPluriel,    kTroisiemePersonne | kPluriel};
constexpr uint32_t kMasquePersonne = kPremierePersonne | kDeuxiemePersonne | kTroisiemePersonne | kSingulier | kPluriel;
constexpr uint32_t kTempsSimples[] = {kIndicatifPresent, kImparfait,           kPasseSimple, kFutur,
                                      kConditionnel,     kSubjonctifPresent,   kSubjonctifImparfait, kImperatif};
constexpr std::size_t kNbTempsSimples = std::size(kTempsSimples);
constexpr uint32_t kMasqueTempsSimples = kIndicatifPresent | kImparfait | kPasseSimple | kFutur | kConditionnel |
                                         kSubjonctifPresent | kSubjonctifImparfait | kImperatif;

// The place of a simple tense in kTempsSimples.
constexpr std::size_t IndiceTemps(uint32_t temps)
{
    for (std::size_t i = 0; i < kNbTempsSimples; ++i)
        if (kTempsSimples[i] == temps)
            return i;
    return kNbTempsSimples;
}

// The places of a verb's forms: each person of each simple tense in
// kTempsSimples' order, then the infinitive, the present participle and the
// four past participles.
constexpr std::size_t kCaseInfinitif = kNbTempsSimples * 6;
constexpr std::size_t kCaseParticipePresent = kCaseInfinitif + 1;
constexpr std::size_t kCaseParticipePasse = kCaseParticipePresent + 1;
constexpr std::size_t kNbCases = kCaseParticipePasse + 4;

// The simple forms of one verb: views of the texts that LisVerbe was given,
// each place's forms one after the other in one list.
struct Verbe {
    std::u16string_view infinitif;
    std::vector<std::u16string_view> formes;
    // Per place: its first form in formes, and how many it has.
    std::array<std::pair<uint32_t, uint32_t>, kNbCases> cases{};
    bool aTempsSimple = false;
    // The persons the verb has in any tense (an impersonal verb: the third).
    std::array<bool, 6> aPersonne{};

    Formes Case(std::size_t c) const { return Formes(formes).subspan(cases[c].first, cases[c].second); }
    Formes Personne(uint32_t temps, int p) const
    {
        std::size_t const i = IndiceTemps(temps);
        return i == kNbTempsSimples ? Formes() : Case(i * 6 + static_cast<std::size_t>(p));
    }
    Formes Infinitifs() const { return Case(kCaseInfinitif); }
    Formes ParticipesPresents() const { return Case(kCaseParticipePresent); }
    // Masculine singular, feminine singular, masculine plural, feminine plural.
    Formes ParticipesPasses(std::size_t i) const { return Case(kCaseParticipePasse + i); }
};

// The simple tenses are consecutive bits of the features, in kTempsSimples'
// order: a tense's place is its bit's rank from the first.
constexpr unsigned kPremierBitTemps = 9;
static_assert([] {
    for (std::size_t i = 0; i < kNbTempsSimples; ++i)
        if (kTempsSimples[i] != 1u << (kPremierBitTemps + i))
            return false;
    return true;
}());
// The person (0 to 5 in kPersonnes' order) of each combination of the three
// person bits and the two number bits (the features' bits 17 to 19 and 3 to
// 4), -1 where it names no single person.
constexpr unsigned kPremierBitPersonne = 17;
constexpr unsigned kPremierBitNombre = 3;
static_assert(kPremierePersonne == 1u << kPremierBitPersonne && kTroisiemePersonne == 1u << (kPremierBitPersonne + 2));
static_assert(kSingulier == 1u << kPremierBitNombre && kPluriel == 1u << (kPremierBitNombre + 1));
constexpr unsigned IndicePersonne(uint32_t traits)
{
    return ((traits >> kPremierBitPersonne) & 7u) | (((traits >> kPremierBitNombre) & 3u) << 3);
}
constexpr std::array<int8_t, 32> kPersonneDe = [] {
    std::array<int8_t, 32> personnes{};
    for (auto &p : personnes)
        p = -1;
    for (int p = 0; p < 6; ++p)
        personnes[IndicePersonne(kPersonnes[p])] = static_cast<int8_t>(p);
    return personnes;
}();

// What LisVerbe reads, kept by the thread from one verb to the next.
struct Lus {
    std::vector<lexique::Lexique::LectureVue> lectures;
    std::u16string textes;
    std::vector<std::pair<uint8_t, std::u16string_view>> places, triees;
};

// The verb's forms, their texts kept in textes.
Verbe LisVerbe(lexique::Lexique const &lexique, lexique::Lexique::Entree const &entree,
               modules::TextesConjugaison &textes)
{
    Verbe v;
    v.infinitif = textes.Garde(entree.lemme);
    // Each reading's form, for every place it takes, in the readings' order.
    thread_local Lus lus;
    std::vector<std::pair<uint8_t, std::u16string_view>> &places = lus.places;
    places.clear();
    // The entry's readings as the lexicon gives them (the lemma's own form
    // first), read in place; the first persons written only before an
    // inverted "je" have no row.
    lexique.FormesEntreeVues(entree, 0, lus.lectures, lus.textes);
    // The forms are views of the texts that the lexicon filled: those texts
    // are kept in the table in one copy, and each form becomes the view of
    // the same units there.
    std::u16string_view const gardes = textes.Garde(lus.textes);
    char16_t const *const lues = lus.textes.data();
    for (lexique::Lexique::LectureVue const &f : lus.lectures) {
        uint32_t const t = f.traits;
        if (t & kAvantJe)
            continue;
        std::u16string_view const forme = gardes.substr(static_cast<std::size_t>(f.forme.data() - lues), f.forme.size());
        auto const place = [&](std::size_t c) { places.emplace_back(static_cast<uint8_t>(c), forme); };
        if (t & kInfinitif)
            place(kCaseInfinitif);
        if (t & kParticipePresent)
            place(kCaseParticipePresent);
        if (t & kParticipePasse) {
            bool const genre = (t & (kMasculin | kFeminin | kEpicene)) != 0;
            bool const nombre = (t & (kSingulier | kPluriel | kInvariable)) != 0;
            bool const m = !genre || (t & (kMasculin | kEpicene));
            bool const fe = !genre || (t & (kFeminin | kEpicene));
            bool const sg = !nombre || (t & (kSingulier | kInvariable));
            bool const pl = !nombre || (t & (kPluriel | kInvariable));
            if (m && sg)
                place(kCaseParticipePasse);
            if (fe && sg)
                place(kCaseParticipePasse + 1);
            if (m && pl)
                place(kCaseParticipePasse + 2);
            if (fe && pl)
                place(kCaseParticipePasse + 3);
        }
        uint32_t temps = (t & kMasqueTempsSimples) >> kPremierBitTemps;
        if (temps == 0)
            continue;
        int const personne = kPersonneDe[IndicePersonne(t)];
        if (personne < 0)
            continue;
        v.aPersonne[static_cast<std::size_t>(personne)] = true;
        v.aTempsSimple = true;
        // Each tense of the reading, in kTempsSimples' order.
        for (; temps != 0; temps &= temps - 1)
            place(static_cast<std::size_t>(std::countr_zero(temps)) * 6 + static_cast<std::size_t>(personne));
    }
    // Grouped by place (a counting sort, which keeps the readings' order in
    // each place), each place's forms once.
    std::array<uint32_t, kNbCases + 1> debuts{};
    for (auto const &pl : places)
        ++debuts[pl.first + 1u];
    for (std::size_t c = 1; c <= kNbCases; ++c)
        debuts[c] += debuts[c - 1];
    std::vector<std::pair<uint8_t, std::u16string_view>> &triees = lus.triees;
    triees.resize(places.size());
    for (auto const &pl : places)
        triees[debuts[pl.first]++] = pl;
    v.formes.reserve(triees.size());
    for (std::size_t i = 0; i < triees.size();) {
        std::size_t const c = triees[i].first;
        auto const debut = static_cast<uint32_t>(v.formes.size());
        for (; i < triees.size() && triees[i].first == c; ++i)
            if (std::find(v.formes.begin() + debut, v.formes.end(), triees[i].second) == v.formes.end())
                v.formes.push_back(triees[i].second);
        v.cases[c] = {debut, static_cast<uint32_t>(v.formes.size()) - debut};
    }
    return v;
}

char16_t Minuscule(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    switch (c) {
    case u'É': return u'é';
    case u'È': return u'è';
    case u'Ê': return u'ê';
    case u'À': return u'à';
    case u'Â': return u'â';
    case u'Î': return u'î';
    case u'Ô': return u'ô';
    case u'Û': return u'û';
    default: return c;
    }
}

// Whether a word elides the pronoun before it: a vowel, or an h that is not
// aspirated.
bool Elide(std::u16string_view mot, bool hAspire)
{
    if (mot.empty())
        return false;
    char16_t const c = Minuscule(mot.front());
    if (c == u'h')
        return !hAspire;
    // Most words start with a plain letter: its answer without a search.
    if (c < 128)
        return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
    return u"àâäéèêëîïôöùûüœæ"sv.find(c) != std::u16string_view::npos;
}

constexpr char16_t const *kSujets[6] = {u"je", u"tu", u"il", u"nous", u"vous", u"ils"};
constexpr char16_t const *kSujetsFeminins[6] = {u"je", u"tu", u"elle", u"nous", u"vous", u"elles"};
constexpr char16_t const *kReflechis[6] = {u"me", u"te", u"se", u"nous", u"vous", u"se"};

// Appends "je " or "j’" before a word that elides it; nous, vous and the
// others never elide.
void AjouteSujet(std::u16string &s, int p, bool elide, bool subjonctif, bool feminin)
{
    if (subjonctif)
        s += (p == 2 || p == 5) ? u"qu’"sv : u"que "sv;
    if (p == 0 && elide) {
        s += u"j’"sv;
        return;
    }
    s += (feminin ? kSujetsFeminins : kSujets)[p];
    s += u' ';
}

void AjouteReflechi(std::u16string &s, int p, bool elide)
{
    if (p != 3 && p != 4 && elide) {
        s += kReflechis[p][0];
        s += u'’';
        return;
    }
    s += kReflechis[p];
    s += u' ';
}

// The reflexive pronoun of the third person before the word: "se " or "s’".
std::u16string_view Se(std::u16string_view suivant, bool hAspire)
{
    return Elide(suivant, hAspire) ? u"s’"sv : u"se "sv;
}

// The pronouns of a row before a word that elides them or not: the subject,
// then the reflexive pronoun of a pronominal verb.
void AjoutePronoms(std::u16string &s, int p, bool elide, bool subjonctif, bool pronominal, bool feminin)
{
    if (!pronominal) {
        AjouteSujet(s, p, elide, subjonctif, feminin);
        return;
    }
    // The subject comes before a reflexive pronoun, which never elides it.
    AjouteSujet(s, p, Elide(kReflechis[p], false), subjonctif, feminin);
    AjouteReflechi(s, p, elide);
}

// Every row's pronouns, put together once for the process: they are made of
// the subjects and reflexive pronouns alone, the same for every verb, and
// never freed, so that the tables point at them.
class PronomsDesLignes {
public:
    PronomsDesLignes()
    {
        for (int p = 0; p < 6; ++p)
            for (int elide = 0; elide < 2; ++elide)
                for (int subjonctif = 0; subjonctif < 2; ++subjonctif)
                    for (int pronominal = 0; pronominal < 2; ++pronominal)
                        for (int feminin = 0; feminin < 2; ++feminin)
                            AjoutePronoms(textes[Indice(p, elide, subjonctif, pronominal, feminin)], p, elide,
                                          subjonctif, pronominal, feminin);
    }
    std::u16string_view De(int p, bool elide, bool subjonctif, bool pronominal, bool feminin) const
    {
        return textes[Indice(p, elide, subjonctif, pronominal, feminin)];
    }

private:
    static std::size_t Indice(int p, bool elide, bool subjonctif, bool pronominal, bool feminin)
    {
        return (((static_cast<std::size_t>(p) * 2 + elide) * 2 + subjonctif) * 2 + pronominal) * 2 + feminin;
    }
    std::array<std::u16string, 6 * 2 * 2 * 2 * 2> textes;
};

PronomsDesLignes const &LesPronoms()
{
    static PronomsDesLignes const pronoms;
    return pronoms;
}

// The four past participles, views of the table's texts.
struct Participes {
    std::u16string_view msg, fsg, mpl, fpl;
};

Participes ParticipesDe(Verbe const &v)
{
    auto premier = [&](std::size_t i) {
        Formes const f = v.ParticipesPasses(i);
        return f.empty() ? std::u16string_view() : f.front();
    };
    Participes p{premier(0), premier(1), premier(2), premier(3)};
    if (p.fsg.empty())
        p.fsg = p.msg;
    if (p.mpl.empty())
        p.mpl = p.msg;
    if (p.fpl.empty())
        p.fpl = p.mpl;
    return p;
}

// Whether texte is debut followed by fin.
bool EstSuiviDe(std::u16string_view texte, std::u16string_view debut, std::u16string_view fin)
{
    return texte.size() == debut.size() + fin.size() && texte.starts_with(debut) && texte.ends_with(fin);
}

// The participle after être, agreeing with a subject of that number: both
// genders written together unless the options choose one.
std::u16string_view AccordEtre(Participes const &p, bool pluriel, unsigned accord, modules::TextesConjugaison &textes)
{
    if (accord == 1)
        return pluriel ? p.mpl : p.msg;
    if (accord == 2)
        return pluriel ? p.fpl : p.fsg;
    if (!pluriel) {
        if (p.fsg == p.msg)
            return p.msg;
        if (EstSuiviDe(p.fsg, p.msg, u"e"))
            return textes.Garde({p.msg, u"(e)"});
        return textes.Garde({p.msg, u"/", p.fsg});
    }
    if (p.mpl == p.fpl)
        return p.mpl;
    if (EstSuiviDe(p.mpl, p.msg, u"s") && EstSuiviDe(p.fpl, p.msg, u"es"))
        return textes.Garde({p.msg, u"(e)s"});
    if (p.mpl == p.msg && EstSuiviDe(p.fpl, p.msg, u"e"))
        return textes.Garde({p.msg, u"(e)"}); // "mis", "mise": the plural is the singular
    return textes.Garde({p.mpl, u"/", p.fpl});
}

// After avoir: agreeing with a direct object placed before the verb, as the
// options say (bit 0 feminine, bit 1 plural), else invariable.
std::u16string_view AccordAvoir(Participes const &p, unsigned accord)
{
    switch (accord & 3u) {
    case 1: return p.fsg;
    case 2: return p.mpl;
    case 3: return p.fpl;
    default: return p.msg;
    }
}

struct Tables {
    TableConjugaison table;
    Verbe verbe;
    // The auxiliary's forms, kept for the lexicon by Auxiliaire.
    Verbe const *aux = nullptr;
    Participes participes;
    bool etre = false;
    bool pronominal = false;
    bool hAspire = false;
    modules::ReglagesConjugaison reglages;

    // The rows of the third persons (il, ils) agree with them in the
    // masculine, or in the feminine (elle, elles) when the options ask for it.
    bool Feminin() const { return etre && reglages.accordEtre == 2; }
    std::u16string_view Participe(int p)
    {
        if (!etre)
            return AccordAvoir(participes, reglages.accordAvoir);
        unsigned const accord = reglages.accordEtre == 0 && (p == 2 || p == 5) ? 1u : reglages.accordEtre;
        return AccordEtre(participes, p >= 3, accord, table.textes);
    }
    // The participle shown for each person, made once for the compound tenses' rows.
    std::array<std::u16string_view, 6> participeDe;
    void PrepareParticipes()
    {
        for (int p = 0; p < 6; ++p)
            participeDe[static_cast<std::size_t>(p)] = Participe(p);
    }

    // The pronouns of a row, by person, subjunctive or not, feminine subject
    // or not, and whether the word after them elides them.
    std::u16string_view Pronoms(int p, std::u16string_view suivant, bool h, bool subjonctif, bool feminin) const
    {
        return LesPronoms().De(p, Elide(suivant, h), subjonctif, pronominal, feminin);
    }
    // The auxiliary's form and its space.
    std::u16string_view AvecEspace(std::u16string_view a) { return table.textes.GardeSuivi(a, u' '); }

    // A row of a compound tense: the pronouns, the auxiliary's form and its
    // space, the participle.
    void Composee(int p, std::u16string_view a, bool subjonctif)
    {
        std::u16string_view const pronoms = Pronoms(p, a, false, subjonctif, Feminin());
        table.AjouteFlexion(pronoms, AvecEspace(a), participeDe[static_cast<std::size_t>(p)]);
    }

    void Simple(std::u16string_view ident, std::u16string_view titre, uint32_t temps, bool subjonctif)
    {
        table.OuvreTemps(ident, titre, 0, true);
        std::size_t const i = IndiceTemps(temps);
        if (i != kNbTempsSimples)
            for (int p = 0; p < 6; ++p) {
                Formes const formes = verbe.Case(i * 6 + static_cast<std::size_t>(p));
                if (formes.empty())
                    continue;
                table.AjouteFlexion(Pronoms(p, formes.front(), hAspire, subjonctif, false), {}, formes);
            }
        table.FermeTemps();
    }

    void Compose(std::u16string_view ident, std::u16string_view titre, uint32_t temps, bool subjonctif)
    {
        table.OuvreTemps(ident, titre, pronominal ? kGuideParticipePronominaux : kGuideAccordParticipe, false);
        if (!participes.msg.empty())
            for (int p = 0; p < 6; ++p) {
                Formes const a = aux->Personne(temps, p);
                if (a.empty() || !verbe.aPersonne[static_cast<std::size_t>(p)])
                    continue;
                Composee(p, a.front(), subjonctif);
            }
        table.FermeTemps();
    }

    void Imperatif(bool passe)
    {
        table.OuvreTemps(passe ? u"imperatif_passe"sv : u"imperatif_present"sv, passe ? u"Passé"sv : u"Présent"sv,
                         passe ? kGuideAccordParticipe : 0, !passe);
        static constexpr char16_t const *kSuites[6] = {u"", u"-toi", u"", u"-nous", u"-vous", u""};
        for (int p : {1, 3, 4}) {
            if (!passe) {
                Formes const formes = verbe.Personne(kImperatif, p);
                if (!formes.empty())
                    table.AjouteFlexion({}, {}, formes, pronominal ? kSuites[p] : u"");
            } else if (!pronominal && !participes.msg.empty()) {
                Formes const a = aux->Personne(kImperatif, p);
                if (!a.empty() && verbe.aPersonne[static_cast<std::size_t>(p)])
                    table.AjouteFlexion({}, AvecEspace(a.front()), participeDe[static_cast<std::size_t>(p)]);
            }
        }
        table.FermeTemps();
    }

    // The reflexive pronoun of the infinitive, participles and gerund.
    std::u16string_view SeDe(std::u16string_view suivant, bool h) const
    {
        return pronominal ? Se(suivant, h) : std::u16string_view();
    }

    // A tense of one row of forms without person: the prefix (en, the
    // reflexive pronoun), the forms.
    void Impersonnel(std::u16string_view ident, std::u16string_view titre, std::u16string_view avant, Formes formes, bool h)
    {
        table.OuvreTemps(ident, titre, 0, true);
        std::u16string_view const premier = formes.empty() ? std::u16string_view() : formes.front();
        table.AjouteFlexion(table.textes.Garde({avant, SeDe(premier, h)}), {}, formes);
        table.FermeTemps();
    }
    // The same of a compound form: the prefix, the auxiliary, the participle.
    void ImpersonnelCompose(std::u16string_view ident, std::u16string_view titre, std::u16string_view avant,
                            std::u16string_view a)
    {
        table.OuvreTemps(ident, titre, kGuideAccordParticipe, false);
        table.AjouteFlexion(table.textes.Garde({avant, SeDe(a, false)}), AvecEspace(a), participeDe[0]);
        table.FermeTemps();
    }
};

// The forms of avoir or être, read once per lexicon and thread: every table
// with compound tenses needs one of them.
Verbe const &Auxiliaire(lexique::Lexique const &lexique, bool etre)
{
    struct Memo {
        uint64_t lexique = 0;
        // The texts of both verbs' forms.
        modules::TextesConjugaison textes;
        std::optional<Verbe> avoir, etre;
    };
    thread_local Memo memo;
    if (memo.lexique != lexique.Ident()) {
        memo.avoir.reset();
        memo.etre.reset();
        memo.textes = modules::TextesConjugaison();
        memo.lexique = lexique.Ident();
    }
    std::optional<Verbe> &v = etre ? memo.etre : memo.avoir;
    if (!v) {
        std::u16string const nom = etre ? u"être" : u"avoir";
        uint32_t entree = modules::EntreeDeLemme(lexique, nom, lexique::Categorie::Verbe);
        if (entree == 0)
            entree = modules::EntreeDeLemme(lexique, nom, lexique::Categorie::Auxiliaire);
        std::optional<lexique::Lexique::Entree> const e = lexique.EntreePourNo(entree);
        v = e ? LisVerbe(lexique, *e, memo.textes) : Verbe{};
    }
    return *v;
}

std::optional<TableConjugaison> ConjugaisonsFR(lexique::Lexique const &lexique,
                                               lexique::Lexique::Entree const &donnee,
                                               modules::ReglagesConjugaison const &reglages)
{
    lexique::Lexique::Entree const *e = &donnee;
    // An auxiliary is conjugated as the verb it also is.
    std::optional<lexique::Lexique::Entree> commeVerbe;
    if (e->categorie == lexique::Categorie::Auxiliaire)
        if (uint32_t const verbe = lexique.NoEntree(e->noLemme, lexique::Categorie::Verbe); verbe != 0) {
            commeVerbe = lexique.EntreePourNo(verbe);
            if (!commeVerbe)
                return std::nullopt;
            e = &*commeVerbe;
        }
    Tables t;
    t.reglages = reglages;
    t.verbe = LisVerbe(lexique, *e, t.table.textes);
    if (!t.verbe.aTempsSimple && t.verbe.ParticipesPasses(0).empty())
        return std::nullopt;
    uint16_t const proprietes = e->proprietes;
    namespace pr = lexique::proprietes;
    t.pronominal = (proprietes & pr::kPronominal) != 0 ||
                   (reglages.pronominal && (proprietes & (pr::kPronominalPossible | pr::kReciproque)) != 0);
    t.hAspire = modules::fr::CommenceParHAspire(nbk::ChaineN(t.verbe.infinitif));
    t.participes = ParticipesDe(t.verbe);

    // The auxiliaries: a pronominal verb takes être; otherwise the lexicon's,
    // avoir when it names none, the one the options choose among them.
    bool const avecAvoir = (proprietes & pr::kAvecAvoir) != 0 || (proprietes & pr::kAvecEtre) == 0;
    bool const avecEtre = (proprietes & pr::kAvecEtre) != 0;
    if (t.pronominal)
        t.etre = true;
    else if (avecAvoir && avecEtre)
        t.etre = reglages.auxiliaire == 2;
    else
        t.etre = avecEtre;
    std::u16string_view const nomAux = t.etre ? u"être" : u"avoir";
    t.aux = &Auxiliaire(lexique, t.etre);
    t.PrepareParticipes();

    TableConjugaison &table = t.table;
    table.pronominal = t.pronominal;
    std::u16string_view const infinitifVerbe = t.verbe.infinitif;
    // The switch between the two forms, for a verb that has both.
    if ((proprietes & pr::kPronominal) == 0 && (proprietes & (pr::kPronominalPossible | pr::kReciproque)) != 0)
        table.autreForme = t.pronominal ? infinitifVerbe
                                        : table.textes.Garde({Se(infinitifVerbe, t.hAspire), infinitifVerbe});
    table.condense = reglages.condense;
    if (t.pronominal) {
        table.prefixe = Se(infinitifVerbe, t.hAspire);
        table.infinitif = table.textes.Garde({table.prefixe, infinitifVerbe});
    } else
        table.infinitif = infinitifVerbe;
    auto auxiliaire = [&](char16_t const *ident, int numero, char16_t const *longue, char16_t const *courte,
                          bool actif) {
        table.auxiliaires.push_back(modules::AuxiliaireConjugaison{
            ident, numero, longue, courte, actif, reglages.auxiliaireAvecFocus == static_cast<unsigned>(numero),
            t.pronominal && numero == 2 ? kGuideParticipePronominaux : 0});
    };
    if (!t.pronominal && avecAvoir)
        auxiliaire(u"avoir", 1, u"Conjugaison avec l’auxiliaire avoir", u"avoir", !t.etre);
    if (t.pronominal || avecEtre)
        auxiliaire(u"etre", 2, u"Conjugaison avec l’auxiliaire être", u"être", t.etre);

    // A French verb's tables: about 40 tenses, 200 rows.
    table.modes.reserve(7);
    table.temps.reserve(48);
    table.flexions.reserve(224);
    table.formes.reserve(240);

    table.OuvreMode(u"indicatif"sv, u"Indicatif"sv);
    t.Simple(u"indicatif_present"sv, u"Présent"sv, kIndicatifPresent, false);
    t.Compose(u"indicatif_passe_compose"sv, u"Passé composé"sv, kIndicatifPresent, false);
    t.Simple(u"indicatif_imparfait"sv, u"Imparfait"sv, kImparfait, false);
    t.Compose(u"indicatif_plus_que_parfait"sv, u"Plus-que-parfait"sv, kImparfait, false);
    t.Simple(u"indicatif_passe_simple"sv, u"Passé simple"sv, kPasseSimple, false);
    t.Compose(u"indicatif_passe_anterieur"sv, u"Passé antérieur"sv, kPasseSimple, false);
    t.Simple(u"indicatif_futur_simple"sv, u"Futur simple"sv, kFutur, false);
    t.Compose(u"indicatif_futur_anterieur"sv, u"Futur antérieur"sv, kFutur, false);
    table.FermeMode();

    table.OuvreMode(u"subjonctif"sv, u"Subjonctif"sv);
    t.Simple(u"subjonctif_present"sv, u"Présent"sv, kSubjonctifPresent, true);
    t.Compose(u"subjonctif_passe"sv, u"Passé"sv, kSubjonctifPresent, true);
    t.Simple(u"subjonctif_imparfait"sv, u"Imparfait"sv, kSubjonctifImparfait, true);
    t.Compose(u"subjonctif_plus_que_parfait"sv, u"Plus-que-parfait"sv, kSubjonctifImparfait, true);
    table.FermeMode();

    table.OuvreMode(u"conditionnel"sv, u"Conditionnel"sv);
    t.Simple(u"conditionnel_present"sv, u"Présent"sv, kConditionnel, false);
    t.Compose(u"conditionnel_passe"sv, u"Passé"sv, kConditionnel, false);
    table.FermeMode();

    table.OuvreMode(u"imperatif"sv, u"Impératif"sv);
    t.Imperatif(false);
    t.Imperatif(true);
    table.FermeMode();

    Formes const auxInfinitifs = t.aux->Infinitifs();
    std::u16string_view const auxInfinitif = auxInfinitifs.empty() ? nomAux : auxInfinitifs.front();
    Formes const auxParticipes = t.aux->ParticipesPresents();
    std::u16string_view const auxParticipe = auxParticipes.empty() ? std::u16string_view() : auxParticipes.front();
    bool const compose = !t.participes.msg.empty();
    Formes const infinitifs = t.verbe.Infinitifs();
    Formes const participesPresents = t.verbe.ParticipesPresents();

    table.OuvreMode(u"infinitif"sv, u"Infinitif"sv);
    if (!infinitifs.empty())
        t.Impersonnel(u"infinitif_present"sv, u"Présent"sv, {}, infinitifs, t.hAspire);
    if (compose)
        t.ImpersonnelCompose(u"infinitif_passe"sv, u"Passé"sv, {}, auxInfinitif);
    table.FermeMode();

    table.OuvreMode(u"participe"sv, u"Participe"sv);
    if (!participesPresents.empty())
        t.Impersonnel(u"participe_present"sv, u"Présent"sv, {}, participesPresents, t.hAspire);
    if (compose) {
        std::vector<std::u16string_view> passes;
        for (std::u16string_view const f : {t.participes.msg, t.participes.fsg, t.participes.mpl, t.participes.fpl})
            modules::AjouteUnique(passes, f);
        table.OuvreTemps(u"participe_passe"sv, u"Passé"sv, kGuideAccordParticipe, true);
        table.AjouteFlexion({}, {}, passes);
        table.FermeTemps();
        if (!auxParticipe.empty())
            t.ImpersonnelCompose(u"participe_passe_compose"sv, u"Passé composé"sv, {}, auxParticipe);
    }
    table.FermeMode();

    table.OuvreMode(u"gerondif"sv, u"Gérondif"sv);
    if (!participesPresents.empty())
        t.Impersonnel(u"gerondif_present"sv, u"Présent"sv, u"en "sv, participesPresents, t.hAspire);
    if (compose && !auxParticipe.empty())
        t.ImpersonnelCompose(u"gerondif_passe"sv, u"Passé"sv, u"en "sv, auxParticipe);
    table.FermeMode();

    if (compose) {
        if (t.etre && reglages.accordEtre == 0)
            table.notes.push_back(u"Avec l’auxiliaire être, le participe passé s’accorde en genre et en nombre "
                                  u"avec le sujet.");
        if (!t.etre && reglages.accordAvoir != 0)
            table.notes.push_back(u"Avec l’auxiliaire avoir, le participe passé s’accorde avec le complément "
                                  u"d’objet direct placé avant le verbe.");
    }
    return std::move(table);
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.conjugaisons = ConjugaisonsFR;
});

} // namespace
