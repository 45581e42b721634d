// The English conjugation tables: the base, third person singular, past, past
// participle and -ing forms as the lexicon gives them (irregular verbs
// included), the analytic tenses built with will, would, have and be (whose own
// forms come from the lexicon too), the subjunctive, the imperative and the
// infinitive. A modal verb (an auxiliary without infinitive: can, must, will)
// shows its few forms. The labels are French message ids of the module's
// catalogue, shown in English.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "modules/common/lexical/ConjugaisonsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/FabriquesLangue.h"

namespace {

using namespace lexique::traits;
using modules::AjouteUnique;
using modules::FlexionConjugaison;
using modules::FormeVerbe;
using modules::TableConjugaison;
using Formes = std::vector<std::u16string>;

constexpr uint32_t kPersonne[6] = {kPremierePersonne, kDeuxiemePersonne, kTroisiemePersonne,
                                   kPremierePersonne, kDeuxiemePersonne, kTroisiemePersonne};
constexpr char16_t const *kSujets[6] = {u"I ", u"you ", u"he/she/it ", u"we ", u"you ", u"they "};

// Contracted and negative forms are the lexicon's too, but no row of a table.
bool Affichable(std::u16string_view forme)
{
    if (forme.find(u'\'') != std::u16string::npos || forme.find(u'\u2019') != std::u16string::npos)
        return false;
    return !(forme.size() > 3 && forme.compare(forme.size() - 3, 3, u"not") == 0);
}

// The forms of one verb by tense and person.
struct Verbe {
    std::u16string lemme;
    Formes infinitifs, presents3, participesPresents, participesPasses, imperatifs;
    std::array<Formes, 6> presents, passes;
    bool modal = false;
};

// The forms of the tense for a person: the readings that name the person and
// number (or leave them open), the most precise first; a regional spelling
// only where no common one is as precise.
Formes PourPersonne(std::vector<FormeVerbe> const &formes, uint32_t temps, int p)
{
    uint32_t const nombre = p < 3 ? kSingulier : kPluriel;
    // How many of person and number a displayable reading of the tense names;
    // -1 when it is of another tense or names another person or number.
    auto const precisionDe = [&](FormeVerbe const &f) {
        if ((f.traits & temps) == 0 || !Affichable(f.forme))
            return -1;
        uint32_t const pers = f.traits & (kPremierePersonne | kDeuxiemePersonne | kTroisiemePersonne);
        uint32_t const nb = f.traits & (kSingulier | kPluriel);
        if ((pers != 0 && (pers & kPersonne[p]) == 0) || (nb != 0 && (nb & nombre) == 0))
            return -1;
        return (pers != 0 ? 1 : 0) + (nb != 0 ? 1 : 0);
    };
    int meilleur = -1;
    bool commune = false;
    for (FormeVerbe const &f : formes) {
        int const precision = precisionDe(f);
        if (precision < 0)
            continue;
        bool const partout = f.region == lexique::Region::Partout;
        if (precision > meilleur || (precision == meilleur && partout && !commune)) {
            meilleur = precision;
            commune = partout;
        }
    }
    Formes choisies;
    for (FormeVerbe const &f : formes) {
        int const precision = precisionDe(f);
        if (precision < 0)
            continue;
        if (precision == meilleur && (!commune || f.region == lexique::Region::Partout))
            AjouteUnique(choisies, std::u16string(f.forme));
    }
    return choisies;
}

Formes AvecTrait(std::vector<FormeVerbe> const &formes, uint32_t trait)
{
    Formes choisies;
    bool commune = false;
    for (FormeVerbe const &f : formes)
        commune = commune || ((f.traits & trait) && Affichable(f.forme) && f.region == lexique::Region::Partout);
    for (FormeVerbe const &f : formes)
        if ((f.traits & trait) && Affichable(f.forme) && (!commune || f.region == lexique::Region::Partout))
            AjouteUnique(choisies, std::u16string(f.forme));
    return choisies;
}

Verbe LisVerbe(lexique::Lexique const &lexique, lexique::Lexique::Entree const *e)
{
    Verbe v;
    std::vector<FormeVerbe> formes;
    std::u16string textes;
    if (e)
        modules::FormesVerbe(lexique, *e, formes, textes);
    // The entry's lemma (its own form comes first among the forms).
    if (!formes.empty())
        v.lemme = e->lemme;
    v.infinitifs = AvecTrait(formes, kInfinitif);
    v.participesPresents = AvecTrait(formes, kParticipePresent);
    v.participesPasses = AvecTrait(formes, kParticipePasse);
    v.imperatifs = AvecTrait(formes, kImperatif);
    for (int p = 0; p < 6; ++p) {
        v.presents[p] = PourPersonne(formes, kIndicatifPresent, p);
        v.passes[p] = PourPersonne(formes, kPasseSimple, p);
    }
    v.modal = v.infinitifs.empty();
    return v;
}

std::u16string Premiere(Formes const &f)
{
    return f.empty() ? std::u16string() : f.front();
}

// The entry whose forms the tables show: an auxiliary is conjugated as such
// (be, have, do, and the modals); a verb that is also a full auxiliary (be,
// have, do) through the auxiliary's entry, whose forms are the grammatical
// ones; a verb that is also a modal (to can) as a verb.
// The auxiliary's entry, when it is the one; nothing for the entry itself.
std::optional<lexique::Lexique::Entree> EntreeAConjuguer(lexique::Lexique const &lexique,
                                                         lexique::Lexique::Entree const &e)
{
    if (e.categorie != lexique::Categorie::Verbe)
        return std::nullopt;
    uint32_t const aux = lexique.NoEntree(e.noLemme, lexique::Categorie::Auxiliaire);
    if (aux == 0)
        return std::nullopt;
    std::vector<lexique::Lexique::Lecture> infinitifs;
    lexique.FormesEntree(aux, kInfinitif, infinitifs);
    if (infinitifs.empty())
        return std::nullopt;
    return lexique.EntreePourNo(aux);
}

Verbe LisAuxiliaire(lexique::Lexique const &lexique, std::u16string const &lemme)
{
    uint32_t entree = modules::EntreeDeLemme(lexique, lemme, lexique::Categorie::Auxiliaire);
    if (entree == 0)
        entree = modules::EntreeDeLemme(lexique, lemme, lexique::Categorie::Verbe);
    std::optional<lexique::Lexique::Entree> const e = entree != 0 ? lexique.EntreePourNo(entree) : std::nullopt;
    Verbe v = entree != 0 ? LisVerbe(lexique, e ? &*e : nullptr) : Verbe{};
    v.lemme = lemme;
    return v;
}

// The forms of be and have, read once per lexicon and thread: every table
// with analytic tenses needs them.
struct Auxiliaires {
    Verbe be, have;
};
Auxiliaires const &LesAuxiliaires(lexique::Lexique const &lexique)
{
    thread_local uint64_t lu = 0;
    thread_local Auxiliaires aux;
    if (lu != lexique.Ident()) {
        aux = Auxiliaires{LisAuxiliaire(lexique, u"be"), LisAuxiliaire(lexique, u"have")};
        lu = lexique.Ident();
    }
    return aux;
}

// A row of the open tense, the texts kept in the table.
void Ligne(TableConjugaison &table, std::u16string_view pronom, std::u16string_view avant, Formes const &formes)
{
    auto const premiere = static_cast<uint32_t>(table.formes.size());
    for (std::u16string const &f : formes)
        table.formes.push_back(table.textes.Garde(f));
    table.flexions.push_back(FlexionConjugaison{pronom, table.textes.Garde(avant), premiere,
                                                static_cast<uint32_t>(formes.size()), {}});
}

// A tense of one row.
void TempsUneLigne(TableConjugaison &table, char16_t const *ident, char16_t const *titre, bool simple,
                   std::u16string_view pronom, std::u16string_view avant, Formes const &formes)
{
    table.OuvreTemps(ident, titre, 0, simple);
    Ligne(table, pronom, avant, formes);
    table.FermeTemps();
}

// A tense of six persons: what precedes the verb for each person, the verb's
// forms for each person.
void Temps(TableConjugaison &table, char16_t const *ident, char16_t const *titre, bool simple,
           std::array<std::u16string, 6> const &avant, std::array<Formes, 6> const &formes)
{
    table.OuvreTemps(ident, titre, 0, simple);
    for (std::size_t p = 0; p < 6; ++p)
        if (!formes[p].empty() && (simple || !avant[p].empty()))
            Ligne(table, kSujets[p], avant[p], formes[p]);
    table.FermeTemps();
}

// The subjunctive: the base form after "that" for every person ("that he be",
// "that she go"), and for the past the form the past gives "you", which is
// "were" for be and the plain past for every other verb ("if I were", "if he
// went").
void Subjonctif(TableConjugaison &table, Verbe const &v)
{
    constexpr char16_t const *kQue[6] = {u"that I ", u"that you ", u"that he/she/it ",
                                         u"that we ", u"that you ", u"that they "};
    constexpr char16_t const *kSi[6] = {u"if I ", u"if you ", u"if he/she/it ", u"if we ", u"if you ", u"if they "};
    table.OuvreMode(u"subjunctive", u"Subjonctif");
    auto const temps = [&table](char16_t const *ident, char16_t const *titre, char16_t const *const (&sujets)[6],
                                Formes const &formes) {
        if (formes.empty())
            return;
        table.OuvreTemps(ident, titre, 0, true);
        for (int p = 0; p < 6; ++p)
            Ligne(table, sujets[p], {}, formes);
        table.FermeTemps();
    };
    temps(u"subjunctive_present", u"Présent", kQue, v.infinitifs);
    temps(u"subjunctive_past", u"Passé", kSi, v.passes[1]);
    table.FermeMode();
}

std::array<std::u16string, 6> Meme(std::u16string const &texte)
{
    std::array<std::u16string, 6> a;
    a.fill(texte);
    return a;
}

std::array<Formes, 6> Toutes(Formes const &f)
{
    std::array<Formes, 6> a;
    a.fill(f);
    return a;
}

// The first form of each person followed by a space, and a text after it.
std::array<std::u16string, 6> Avec(std::array<Formes, 6> const &aux, std::u16string const &apres)
{
    std::array<std::u16string, 6> a;
    for (int p = 0; p < 6; ++p)
        if (!aux[p].empty())
            a[p] = aux[p].front() + u" " + apres;
    return a;
}

std::optional<TableConjugaison> ConjugaisonsEN(lexique::Lexique const &lexique, lexique::Lexique::Entree const &entree,
                                               modules::ReglagesConjugaison const &reglages)
{
    std::optional<lexique::Lexique::Entree> const aux = EntreeAConjuguer(lexique, entree);
    Verbe const v = LisVerbe(lexique, aux ? &*aux : &entree);
    TableConjugaison table;
    table.condense = reglages.condense;
    std::array<Formes, 6> presents = v.presents;
    for (int p = 0; p < 6; ++p)
        if (presents[p].empty() && !v.modal)
            presents[p] = v.infinitifs;

    if (v.modal) {
        table.infinitif = table.textes.Garde(v.lemme);
        table.OuvreMode(u"indicative", u"Indicatif");
        Temps(table, u"indicative_present", u"Présent", true, {}, presents);
        Temps(table, u"indicative_past", u"Passé", true, {}, v.passes);
        table.FermeMode();
        return table;
    }

    table.infinitif = table.textes.Garde({u"to ", Premiere(v.infinitifs)});
    Auxiliaires const &auxiliaires = LesAuxiliaires(lexique);
    Verbe const &be = auxiliaires.be;
    Verbe const &have = auxiliaires.have;
    std::array<Formes, 6> havePresent = have.presents;
    for (int p = 0; p < 6; ++p)
        if (havePresent[p].empty())
            havePresent[p] = have.infinitifs;
    std::u16string const been = Premiere(be.participesPasses);
    std::u16string const beBase = Premiere(be.infinitifs);
    std::u16string const haveBase = Premiere(have.infinitifs);
    std::u16string const had = Premiere(have.passes[0]);
    std::array<Formes, 6> const ing = Toutes(v.participesPresents);
    std::array<Formes, 6> const pp = Toutes(v.participesPasses);
    bool const progressif = !v.participesPresents.empty();
    bool const parfait = !v.participesPasses.empty();
    std::array<std::u16string, 6> const vide{};

    table.OuvreMode(u"indicative", u"Indicatif");
    Temps(table, u"indicative_present", u"Présent", true, vide, presents);
    if (progressif)
        Temps(table, u"indicative_present_progressive", u"Présent progressif", false, Avec(be.presents, {}), ing);
    if (parfait)
        Temps(table, u"indicative_present_perfect", u"Présent parfait", false, Avec(havePresent, {}), pp);
    if (progressif && !been.empty())
        Temps(table, u"indicative_present_perfect_progressive", u"Présent parfait progressif", false,
              Avec(havePresent, been + u" "), ing);
    Temps(table, u"indicative_past", u"Passé", true, vide, v.passes);
    if (progressif)
        Temps(table, u"indicative_past_progressive", u"Passé progressif", false, Avec(be.passes, {}), ing);
    if (parfait && !had.empty())
        Temps(table, u"indicative_past_perfect", u"Plus-que-parfait", false, Meme(had + u" "), pp);
    if (progressif && !had.empty() && !been.empty())
        Temps(table, u"indicative_past_perfect_progressive", u"Plus-que-parfait progressif", false,
              Meme(had + u" " + been + u" "), ing);
    Temps(table, u"indicative_future", u"Futur", false, Meme(u"will "), Toutes(v.infinitifs));
    if (progressif && !beBase.empty())
        Temps(table, u"indicative_future_progressive", u"Futur progressif", false, Meme(u"will " + beBase + u" "),
              ing);
    if (parfait && !haveBase.empty())
        Temps(table, u"indicative_future_perfect", u"Futur antérieur", false, Meme(u"will " + haveBase + u" "), pp);
    if (progressif && !haveBase.empty() && !been.empty())
        Temps(table, u"indicative_future_perfect_progressive", u"Futur antérieur progressif", false,
              Meme(u"will " + haveBase + u" " + been + u" "), ing);
    table.FermeMode();

    Subjonctif(table, v);

    table.OuvreMode(u"conditional", u"Conditionnel");
    Temps(table, u"conditional_present", u"Présent", false, Meme(u"would "), Toutes(v.infinitifs));
    if (progressif && !beBase.empty())
        Temps(table, u"conditional_progressive", u"Progressif", false, Meme(u"would " + beBase + u" "), ing);
    if (parfait && !haveBase.empty())
        Temps(table, u"conditional_perfect", u"Parfait", false, Meme(u"would " + haveBase + u" "), pp);
    if (progressif && !haveBase.empty() && !been.empty())
        Temps(table, u"conditional_perfect_progressive", u"Parfait progressif", false,
              Meme(u"would " + haveBase + u" " + been + u" "), ing);
    table.FermeMode();

    table.OuvreMode(u"imperative", u"Impératif");
    Formes const impe = v.imperatifs.empty() ? v.infinitifs : v.imperatifs;
    if (!impe.empty()) {
        table.OuvreTemps(u"imperative_present", u"Présent", 0, true);
        Ligne(table, {}, {}, impe);
        Ligne(table, u"let’s ", {}, impe);
        table.FermeTemps();
    }
    table.FermeMode();

    table.OuvreMode(u"infinitive", u"Infinitif");
    if (!v.infinitifs.empty())
        TempsUneLigne(table, u"infinitive_present", u"Présent", true, u"to ", {}, v.infinitifs);
    if (parfait && !haveBase.empty())
        TempsUneLigne(table, u"infinitive_perfect", u"Parfait", false, u"to ", haveBase + u" ", v.participesPasses);
    table.FermeMode();

    table.OuvreMode(u"participle", u"Participe");
    if (progressif)
        TempsUneLigne(table, u"participle_present", u"Présent", true, {}, {}, v.participesPresents);
    if (parfait)
        TempsUneLigne(table, u"participle_past", u"Passé", true, {}, {}, v.participesPasses);
    std::u16string const having = Premiere(have.participesPresents);
    if (parfait && !having.empty())
        TempsUneLigne(table, u"participle_perfect", u"Parfait", false, {}, having + u" ", v.participesPasses);
    table.FermeMode();
    return table;
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.conjugaisons = ConjugaisonsEN;
});

} // namespace
