// The French conjugation tables: the simple tenses from the forms of the verb's
// entry in the lexicon, the compound tenses from its auxiliaries (avoir, être,
// read from the lexicon's own entries of those verbs), the pronominal form, the
// agreement of the past participle, and the elision of "je", "me", "te", "se" and
// "que" before a vowel or a mute h (an aspirated h keeps them whole:
// "je hais").

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "modules/common/lexical/ConjugaisonsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/ProprietesVerbe.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/fr/HAspireFR.h"

namespace {

using namespace lexique::traits;
using modules::AjouteUnique;
using modules::FlexionConjugaison;
using modules::ModeConjugaison;
using modules::TableConjugaison;
using modules::TempsConjugaison;
using Formes = std::vector<std::u16string>;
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

// The simple forms of one verb.
struct Verbe {
    std::u16string infinitif;
    // The forms of each person of each simple tense, in kTempsSimples' order.
    std::array<std::array<Formes, 6>, kNbTempsSimples> personnes;
    bool aTempsSimple = false;
    Formes infinitifs;
    Formes participesPresents;
    // Masculine singular, feminine singular, masculine plural, feminine plural.
    std::array<Formes, 4> participesPasses;
    // The persons the verb has in any tense (an impersonal verb: the third).
    std::array<bool, 6> aPersonne{};

    Formes const &Personne(uint32_t temps, int p) const
    {
        static Formes const aucune;
        std::size_t const i = IndiceTemps(temps);
        return i == kNbTempsSimples ? aucune : personnes[i][p];
    }
};

Verbe LisVerbe(lexique::Lexique const &lexique, uint32_t entree, std::u16string const &lemme)
{
    Verbe v;
    v.infinitif = lemme;
    for (modules::FormeVerbe const &f : modules::FormesVerbe(lexique, entree)) {
        uint32_t const t = f.traits;
        if (t & kInfinitif)
            AjouteUnique(v.infinitifs, f.forme);
        if (t & kParticipePresent)
            AjouteUnique(v.participesPresents, f.forme);
        if (t & kParticipePasse) {
            bool const genre = (t & (kMasculin | kFeminin | kEpicene)) != 0;
            bool const nombre = (t & (kSingulier | kPluriel | kInvariable)) != 0;
            bool const m = !genre || (t & (kMasculin | kEpicene));
            bool const fe = !genre || (t & (kFeminin | kEpicene));
            bool const sg = !nombre || (t & (kSingulier | kInvariable));
            bool const pl = !nombre || (t & (kPluriel | kInvariable));
            if (m && sg)
                AjouteUnique(v.participesPasses[0], f.forme);
            if (fe && sg)
                AjouteUnique(v.participesPasses[1], f.forme);
            if (m && pl)
                AjouteUnique(v.participesPasses[2], f.forme);
            if (fe && pl)
                AjouteUnique(v.participesPasses[3], f.forme);
        }
        if ((t & kMasqueTempsSimples) == 0)
            continue;
        int personne = -1;
        for (int p = 0; p < 6; ++p)
            if ((t & kMasquePersonne) == kPersonnes[p])
                personne = p;
        if (personne < 0)
            continue;
        for (std::size_t i = 0; i < kNbTempsSimples; ++i)
            if (t & kTempsSimples[i]) {
                AjouteUnique(v.personnes[i][personne], f.forme);
                v.aPersonne[personne] = true;
                v.aTempsSimple = true;
            }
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
    return std::u16string_view(u"aàâäeéèêëiîïoôöuùûüœæ").find(c) != std::u16string_view::npos;
}

constexpr char16_t const *kSujets[6] = {u"je", u"tu", u"il", u"nous", u"vous", u"ils"};
constexpr char16_t const *kSujetsFeminins[6] = {u"je", u"tu", u"elle", u"nous", u"vous", u"elles"};
constexpr char16_t const *kReflechis[6] = {u"me", u"te", u"se", u"nous", u"vous", u"se"};

// Appends "je " or "j’" before the word; nous, vous and the others never
// elide.
void AjouteSujet(std::u16string &s, int p, std::u16string_view suivant, bool hAspire, bool subjonctif, bool feminin)
{
    if (subjonctif)
        s += (p == 2 || p == 5) ? u"qu’"sv : u"que "sv;
    if (p == 0 && Elide(suivant, hAspire)) {
        s += u"j’"sv;
        return;
    }
    s += (feminin ? kSujetsFeminins : kSujets)[p];
    s += u' ';
}

void AjouteReflechi(std::u16string &s, int p, std::u16string_view suivant, bool hAspire)
{
    if (p != 3 && p != 4 && Elide(suivant, hAspire)) {
        s += kReflechis[p][0];
        s += u'’';
        return;
    }
    s += kReflechis[p];
    s += u' ';
}

std::u16string Reflechi(int p, std::u16string_view suivant, bool hAspire)
{
    std::u16string s;
    AjouteReflechi(s, p, suivant, hAspire);
    return s;
}

// The pronouns of a row before the word: the subject, then the reflexive
// pronoun of a pronominal verb.
std::u16string Pronoms(int p, std::u16string_view suivant, bool hAspire, bool subjonctif, bool pronominal,
                       bool feminin)
{
    std::u16string s;
    if (!pronominal) {
        AjouteSujet(s, p, suivant, hAspire, subjonctif, feminin);
        return s;
    }
    // The subject comes before a reflexive pronoun, which never elides it.
    AjouteSujet(s, p, kReflechis[p], false, subjonctif, feminin);
    AjouteReflechi(s, p, suivant, hAspire);
    return s;
}

struct Participes {
    std::u16string msg, fsg, mpl, fpl;
};

Participes ParticipesDe(Verbe const &v)
{
    auto premier = [&](int i) {
        Formes const &f = v.participesPasses[i];
        return f.empty() ? std::u16string() : f.front();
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

// The participle after être, agreeing with a subject of that number: both
// genders written together unless the options choose one.
std::u16string AccordEtre(Participes const &p, bool pluriel, unsigned accord)
{
    if (accord == 1)
        return pluriel ? p.mpl : p.msg;
    if (accord == 2)
        return pluriel ? p.fpl : p.fsg;
    if (!pluriel) {
        if (p.fsg == p.msg)
            return p.msg;
        if (p.fsg == p.msg + u"e")
            return p.msg + u"(e)";
        return p.msg + u"/" + p.fsg;
    }
    if (p.mpl == p.fpl)
        return p.mpl;
    if (p.mpl == p.msg + u"s" && p.fpl == p.msg + u"es")
        return p.msg + u"(e)s";
    if (p.mpl == p.msg && p.fpl == p.msg + u"e")
        return p.msg + u"(e)"; // "mis", "mise": the plural is the singular
    return p.mpl + u"/" + p.fpl;
}

// After avoir: agreeing with a direct object placed before the verb, as the
// options say (bit 0 feminine, bit 1 plural), else invariable.
std::u16string AccordAvoir(Participes const &p, unsigned accord)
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
    std::u16string Participe(int p) const
    {
        if (!etre)
            return AccordAvoir(participes, reglages.accordAvoir);
        unsigned const accord = reglages.accordEtre == 0 && (p == 2 || p == 5) ? 1u : reglages.accordEtre;
        return AccordEtre(participes, p >= 3, accord);
    }
    // The participle shown for each person, made once for the compound tenses' rows.
    std::array<std::u16string, 6> participeDe;
    void PrepareParticipes()
    {
        for (int p = 0; p < 6; ++p)
            participeDe[p] = Participe(p);
    }

    // A row of a compound tense: the pronouns, the auxiliary's form and its
    // space, the participle.
    FlexionConjugaison Composee(int p, std::u16string const &a, bool subjonctif) const
    {
        FlexionConjugaison f;
        f.pronom = Pronoms(p, a, false, subjonctif, pronominal, Feminin());
        f.auxiliaire.reserve(a.size() + 1);
        f.auxiliaire = a;
        f.auxiliaire += u' ';
        f.formes.push_back(participeDe[p]);
        return f;
    }

    // Each simple tense is written once: its forms move from the verb into
    // the rows.
    TempsConjugaison Simple(char16_t const *ident, char16_t const *titre, uint32_t temps, bool subjonctif)
    {
        TempsConjugaison t{ident, titre, 0, true, {}};
        std::size_t const i = IndiceTemps(temps);
        if (i == kNbTempsSimples)
            return t;
        t.flexions.reserve(6);
        for (int p = 0; p < 6; ++p) {
            Formes &formes = verbe.personnes[i][p];
            if (formes.empty())
                continue;
            std::u16string pronoms = Pronoms(p, formes.front(), hAspire, subjonctif, pronominal, false);
            t.flexions.push_back(FlexionConjugaison{std::move(pronoms), {}, std::move(formes), {}});
        }
        return t;
    }

    TempsConjugaison Compose(char16_t const *ident, char16_t const *titre, uint32_t temps, bool subjonctif) const
    {
        TempsConjugaison t{ident, titre, pronominal ? kGuideParticipePronominaux : kGuideAccordParticipe, false, {}};
        if (participes.msg.empty())
            return t;
        t.flexions.reserve(6);
        for (int p = 0; p < 6; ++p) {
            Formes const &a = aux->Personne(temps, p);
            if (a.empty() || !verbe.aPersonne[p])
                continue;
            t.flexions.push_back(Composee(p, a.front(), subjonctif));
        }
        return t;
    }

    TempsConjugaison Imperatif(bool passe) const
    {
        TempsConjugaison t{passe ? u"imperatif_passe" : u"imperatif_present", passe ? u"Passé" : u"Présent",
                           passe ? kGuideAccordParticipe : 0, !passe, {}};
        static constexpr char16_t const *kSuites[6] = {u"", u"-toi", u"", u"-nous", u"-vous", u""};
        for (int p : {1, 3, 4}) {
            if (!passe) {
                Formes const &formes = verbe.Personne(kImperatif, p);
                if (!formes.empty())
                    t.flexions.push_back(FlexionConjugaison{{}, {}, formes, pronominal ? kSuites[p] : u""});
            } else if (!pronominal && !participes.msg.empty()) {
                Formes const &a = aux->Personne(kImperatif, p);
                if (!a.empty() && verbe.aPersonne[p]) {
                    FlexionConjugaison f;
                    f.auxiliaire = a.front() + u' ';
                    f.formes.push_back(participeDe[p]);
                    t.flexions.push_back(std::move(f));
                }
            }
        }
        return t;
    }

    // The reflexive pronoun of the infinitive, participles and gerund.
    std::u16string Se(std::u16string const &suivant, bool h) const
    {
        return pronominal ? Reflechi(2, suivant, h) : std::u16string();
    }

    // Forms without person: the prefix (en, the reflexive pronoun), the
    // auxiliary, the forms.
    FlexionConjugaison Impersonnelle(std::u16string const &avant, Formes const &formes, bool h) const
    {
        std::u16string const premier = formes.empty() ? std::u16string() : formes.front();
        return FlexionConjugaison{avant + Se(premier, h), {}, formes, {}};
    }
    FlexionConjugaison ImpersonnelleComposee(std::u16string const &avant, std::u16string const &a) const
    {
        FlexionConjugaison f;
        f.pronom = avant + Se(a, false);
        f.auxiliaire = a + u' ';
        f.formes.push_back(participeDe[0]);
        return f;
    }
};

// The forms of avoir or être, read once per lexicon and thread: every table
// with compound tenses needs one of them.
Verbe const &Auxiliaire(lexique::Lexique const &lexique, bool etre)
{
    struct Memo {
        uint64_t lexique = 0;
        std::optional<Verbe> avoir, etre;
    };
    thread_local Memo memo;
    if (memo.lexique != lexique.Ident()) {
        memo = Memo{lexique.Ident(), {}, {}};
    }
    std::optional<Verbe> &v = etre ? memo.etre : memo.avoir;
    if (!v) {
        std::u16string const nom = etre ? u"être" : u"avoir";
        uint32_t entree = modules::EntreeDeLemme(lexique, nom, lexique::Categorie::Verbe);
        if (entree == 0)
            entree = modules::EntreeDeLemme(lexique, nom, lexique::Categorie::Auxiliaire);
        v = entree != 0 ? LisVerbe(lexique, entree, nom) : Verbe{};
    }
    return *v;
}

void Ajoute(ModeConjugaison &mode, TempsConjugaison temps)
{
    if (!temps.flexions.empty())
        mode.temps.push_back(std::move(temps));
}

std::optional<TableConjugaison> ConjugaisonsFR(lexique::Lexique const &lexique, uint32_t entree,
                                               modules::ReglagesConjugaison const &reglages)
{
    std::optional<lexique::Lexique::Entree> e = lexique.EntreePourNo(entree);
    if (!e)
        return std::nullopt;
    // An auxiliary is conjugated as the verb it also is.
    if (e->categorie == lexique::Categorie::Auxiliaire)
        if (uint32_t const verbe = lexique.NoEntree(e->noLemme, lexique::Categorie::Verbe); verbe != 0) {
            entree = verbe;
            e = lexique.EntreePourNo(entree);
        }
    Tables t;
    t.reglages = reglages;
    t.verbe = LisVerbe(lexique, entree, e->lemme);
    if (!t.verbe.aTempsSimple && t.verbe.participesPasses[0].empty())
        return std::nullopt;
    uint16_t const proprietes = e->proprietes;
    namespace pr = lexique::proprietes;
    t.pronominal = (proprietes & pr::kPronominal) != 0 ||
                   (reglages.pronominal && (proprietes & (pr::kPronominalPossible | pr::kReciproque)) != 0);
    t.hAspire = modules::fr::CommenceParHAspire(nbk::ChaineN(std::u16string_view(t.verbe.infinitif)));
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
    std::u16string const nomAux = t.etre ? u"être" : u"avoir";
    t.aux = &Auxiliaire(lexique, t.etre);
    t.PrepareParticipes();

    TableConjugaison &table = t.table;
    table.pronominal = t.pronominal;
    // The switch between the two forms, for a verb that has both.
    if ((proprietes & pr::kPronominal) == 0 && (proprietes & (pr::kPronominalPossible | pr::kReciproque)) != 0)
        table.autreForme = t.pronominal ? t.verbe.infinitif
                                        : Reflechi(2, t.verbe.infinitif, t.hAspire) + t.verbe.infinitif;
    table.condense = reglages.condense;
    if (t.pronominal) {
        table.prefixe = Reflechi(2, t.verbe.infinitif, t.hAspire);
        table.infinitif = table.prefixe + t.verbe.infinitif;
    } else
        table.infinitif = t.verbe.infinitif;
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

    ModeConjugaison indicatif{u"indicatif", u"Indicatif", 0, {}};
    Ajoute(indicatif, t.Simple(u"indicatif_present", u"Présent", kIndicatifPresent, false));
    Ajoute(indicatif, t.Compose(u"indicatif_passe_compose", u"Passé composé", kIndicatifPresent, false));
    Ajoute(indicatif, t.Simple(u"indicatif_imparfait", u"Imparfait", kImparfait, false));
    Ajoute(indicatif, t.Compose(u"indicatif_plus_que_parfait", u"Plus-que-parfait", kImparfait, false));
    Ajoute(indicatif, t.Simple(u"indicatif_passe_simple", u"Passé simple", kPasseSimple, false));
    Ajoute(indicatif, t.Compose(u"indicatif_passe_anterieur", u"Passé antérieur", kPasseSimple, false));
    Ajoute(indicatif, t.Simple(u"indicatif_futur_simple", u"Futur simple", kFutur, false));
    Ajoute(indicatif, t.Compose(u"indicatif_futur_anterieur", u"Futur antérieur", kFutur, false));

    ModeConjugaison subjonctif{u"subjonctif", u"Subjonctif", 0, {}};
    Ajoute(subjonctif, t.Simple(u"subjonctif_present", u"Présent", kSubjonctifPresent, true));
    Ajoute(subjonctif, t.Compose(u"subjonctif_passe", u"Passé", kSubjonctifPresent, true));
    Ajoute(subjonctif, t.Simple(u"subjonctif_imparfait", u"Imparfait", kSubjonctifImparfait, true));
    Ajoute(subjonctif, t.Compose(u"subjonctif_plus_que_parfait", u"Plus-que-parfait", kSubjonctifImparfait, true));

    ModeConjugaison conditionnel{u"conditionnel", u"Conditionnel", 0, {}};
    Ajoute(conditionnel, t.Simple(u"conditionnel_present", u"Présent", kConditionnel, false));
    Ajoute(conditionnel, t.Compose(u"conditionnel_passe", u"Passé", kConditionnel, false));

    ModeConjugaison imperatif{u"imperatif", u"Impératif", 0, {}};
    Ajoute(imperatif, t.Imperatif(false));
    Ajoute(imperatif, t.Imperatif(true));

    std::u16string const auxInfinitif = t.aux->infinitifs.empty() ? nomAux : t.aux->infinitifs.front();
    std::u16string const auxParticipe =
        t.aux->participesPresents.empty() ? std::u16string() : t.aux->participesPresents.front();
    bool const compose = !t.participes.msg.empty();

    ModeConjugaison infinitif{u"infinitif", u"Infinitif", 0, {}};
    if (!t.verbe.infinitifs.empty())
        infinitif.temps.push_back(TempsConjugaison{u"infinitif_present", u"Présent", 0, true,
                                                   {t.Impersonnelle({}, t.verbe.infinitifs, t.hAspire)}});
    if (compose)
        infinitif.temps.push_back(TempsConjugaison{u"infinitif_passe", u"Passé", kGuideAccordParticipe, false,
                                                   {t.ImpersonnelleComposee({}, auxInfinitif)}});

    ModeConjugaison participe{u"participe", u"Participe", 0, {}};
    if (!t.verbe.participesPresents.empty())
        participe.temps.push_back(TempsConjugaison{u"participe_present", u"Présent", 0, true,
                                                   {t.Impersonnelle({}, t.verbe.participesPresents, t.hAspire)}});
    if (compose) {
        Formes passes;
        for (std::u16string const *f : {&t.participes.msg, &t.participes.fsg, &t.participes.mpl, &t.participes.fpl})
            AjouteUnique(passes, *f);
        participe.temps.push_back(
            TempsConjugaison{u"participe_passe", u"Passé", kGuideAccordParticipe, true, {{{}, {}, passes, {}}}});
        if (!auxParticipe.empty())
            participe.temps.push_back(TempsConjugaison{u"participe_passe_compose", u"Passé composé",
                                                       kGuideAccordParticipe, false,
                                                       {t.ImpersonnelleComposee({}, auxParticipe)}});
    }

    ModeConjugaison gerondif{u"gerondif", u"Gérondif", 0, {}};
    if (!t.verbe.participesPresents.empty())
        gerondif.temps.push_back(TempsConjugaison{u"gerondif_present", u"Présent", 0, true,
                                                  {t.Impersonnelle(u"en ", t.verbe.participesPresents, t.hAspire)}});
    if (compose && !auxParticipe.empty())
        gerondif.temps.push_back(TempsConjugaison{u"gerondif_passe", u"Passé", kGuideAccordParticipe, false,
                                                  {t.ImpersonnelleComposee(u"en ", auxParticipe)}});

    for (ModeConjugaison *m : {&indicatif, &subjonctif, &conditionnel, &imperatif, &infinitif, &participe, &gerondif})
        if (!m->temps.empty())
            table.modes.push_back(std::move(*m));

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
