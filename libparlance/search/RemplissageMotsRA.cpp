// The fillers of a result word's values: what each criterion of a query shows in
// the result page and filters on. They read the result set and its shared part,
// so they live with the result set rather than with the word.

#include <algorithm>
#include <span>
#include <string_view>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/prisms/FlexionsDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/forms/IndexRechercheAvancee.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/SansParentheses.h"

using Cle = eTypeIdentValDynamique;
using V = ValeurDynamiqueRechAvancee;

namespace {

// Null for a null form and for a form of another class alike, so callers test the result once and
// need no separate check of forme.
InfoFormeRechercheAvancee const *Recherche(rdico::InfoFormeDico const *forme)
{
    return dynamic_cast<InfoFormeRechercheAvancee const *>(forme);
}

// Falls back on one shared empty table when the form carries no search values, so the callers'
// loops run zero times without a null test. What comes back is a reference: for a search form it
// is good only as long as the form is.
InfoFormeRechercheAvancee::ValeursParCritere const &ValeursDe(rdico::InfoFormeDico const *forme)
{
    static InfoFormeRechercheAvancee::ValeursParCritere const aucune;
    auto const *r = Recherche(forme);
    return r ? r->ValeursRechercheAvancee() : aucune;
}

nbk::ChaineN Texte(ContextePerso const &contexte, std::string_view message, std::string_view ctx)
{
    return Localiser(contexte, ChaineLocalisable(message, ctx, "Ling"));
}

// Only the label goes through localisation. The identifier is the same text in every interface
// language, so code can compare it.
V::PaireIdentEtiq Paire(ContextePerso const &contexte, char16_t const *ident, std::string_view message,
                        std::string_view ctx)
{
    return {nbk::ChaineN(ident), Texte(contexte, message, ctx)};
}

struct IdentEtMessage {
    char16_t const *ident;
    char const *message;
};

// The gender or the number: the first answer when it holds whatever the others,
// else the second or the third when it holds alone, else "other".
V::PaireIdentEtiq ValeurParTrois(ContextePerso const &contexte, std::string_view ctx, bool premier, bool second,
                                 bool troisieme, IdentEtMessage const (&valeurs)[3])
{
    // For the gender, masculine and feminine both true without epicene gives -1, as does none of
    // the three; feminine alone gives 2. The result indexes valeurs, so each caller must list its
    // three pairs in the order of the three booleans.
    int const i = premier ? 0 : second && !troisieme ? 1 : troisieme && !second ? 2 : -1;
    if (i < 0)
        return {nbk::ChaineN(u"autre"), Localiser(contexte, ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAutre())};
    return Paire(contexte, valeurs[i].ident, valeurs[i].message, ctx);
}

// Guards the gender and number fillers: a null form or one without inflections gets no value at
// all, which differs from the "autre" given to inflections that fit no single answer.
bool AFlexions(rdico::InfoFormeDico const *forme)
{
    return forme != nullptr && rdico::ListeNosFlexionsTaille(forme->DonneNosFlexions()) > 0;
}

// The index of a form's dictionary, lent for one filler and given back.
class IndexPrete {
public:
    // Looks the dictionary up first, then borrows its index through it. An unknown dictionary
    // leaves both pointers null, and the object is then an empty loan that Donnees reports as
    // null.
    IndexPrete(ContextePerso const &contexte, nbk::ChaineN const &identDico)
        : dico(contexte.DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(identDico)),
          index(dico ? dico->PrendsIndexRechercheAvancee() : nullptr)
    {
    }
    // A non-null index implies a non-null dico, since the constructor takes the index through
    // dico; testing index alone is enough.
    ~IndexPrete()
    {
        if (index)
            dico->RelacheIndexRechercheAvancee(index);
    }
    // A copy would give the same index back twice.
    IndexPrete(IndexPrete const &) = delete;
    IndexPrete &operator=(IndexPrete const &) = delete;
    // Also null when the index is of another class; the destructor still gives that index back,
    // because it tests the base pointer and not this cast.
    DonneesMotsRechercheAvancee *Donnees() const { return dynamic_cast<DonneesMotsRechercheAvancee *>(index); }

private:
    // Declared before index on purpose: members are initialised in declaration order, and the
    // initialiser of index reads dico.
    rdico::InterfaceRechercheDico *dico;
    IndexRechercheAvancee *index;
};

// borne is the lowest value of the class, included. The upper limit is not stored: it follows from
// the row above, so rows must stay in descending order.
struct ClasseNombre {
    uint32_t borne;
    char16_t const *ident;
    char const *etiquette;
};

// Thresholds from the top; the labels keep their no-break spaces.
constexpr ClasseNombre kClassesPopulation[] = {
    {10000000, u"0", "Plus de 10\u00a0millions"},
    {5000000, u"1", "5 - 10\u00a0millions"},
    {1000000, u"2", "1 - 5\u00a0millions"},
    {500000, u"3", "500\u00a0000 - 1\u00a0million"},
    {100000, u"4", "100\u00a0000 - 500\u00a0000"},
    {50000, u"5", "50\u00a0000 - 100\u00a0000"},
    {25000, u"6", "25\u00a0000 - 50\u00a0000"},
    {10000, u"7", "10\u00a0000 - 25\u00a0000"},
    {1, u"8", "Moins de 10\u00a0000"},
};
// The last bound is 0, so every unsigned value finds a class here. The population table ends at 1
// and has no class for 0.
constexpr ClasseNombre kClassesSuperficie[] = {
    {10000000, u"0", "Plus de 10 millions\u00a0km²"},
    {5000000, u"1", "5 - 10 millions\u00a0km²"},
    {1000000, u"2", "1 - 5 millions\u00a0km²"},
    {500000, u"3", "500 000 - 1 million\u00a0km²"},
    {100000, u"4", "100\u00a0000 - 500\u00a0000\u00a0km²"},
    {0, u"5", "Moins de 100\u00a0000\u00a0km²"},
};

// Takes the first row whose bound the value reaches. A population of 700000 fails 10000000,
// 5000000 and 1000000, then reaches 500000 and gets class "3"; with the rows in another order a
// lower bound would catch it first.
ClasseNombre const *Classe(std::span<ClasseNombre const> classes, uint32_t valeur)
{
    for (auto const &c : classes)
        if (valeur >= c.borne)
            return &c;
    // Reached below the smallest bound, or with an empty table. Callers that dereference the
    // result must rule this out beforehand.
    return nullptr;
}

// The language names of an encyclopedic text: remarks in parentheses dropped,
// split at "," and ";", trimmed, empty names left out.
nbk::ListeT<nbk::ChaineN> NomsLangues(nbk::ChaineN const &texte)
{
    // Kept in a local because the views cut below point into it. For "a, b (x); c" the names are
    // "a", "b" and "c".
    std::u16string const sans = chaineling::SansParentheses(texte.Prete());
    nbk::ListeT<nbk::ChaineN> noms;
    std::size_t debut = 0;
    // Runs one step past the last character so that the end of the text closes the last name like
    // a separator. The size test comes first in the condition below, which keeps sans[i] within
    // the text.
    for (std::size_t i = 0; i <= sans.size(); ++i) {
        if (i < sans.size() && sans[i] != u',' && sans[i] != u';')
            continue;
        std::u16string_view nom(sans.data() + debut, i - debut);
        // The no-break space is trimmed along with the ordinary space and the tab; left in place,
        // it would make two different names out of one language.
        while (!nom.empty() && (nom.front() == u' ' || nom.front() == u'\u00a0' || nom.front() == u'\t'))
            nom.remove_prefix(1);
        while (!nom.empty() && (nom.back() == u' ' || nom.back() == u'\u00a0' || nom.back() == u'\t'))
            nom.remove_suffix(1);
        // Drops what lies between two adjacent separators or after a final one: "a,,b;" gives two
        // names.
        if (!nom.empty())
            noms.Ajoute(nbk::ChaineN(nom));
        debut = i + 1;
    }
    return noms;
}

// Keeps the order of first arrival, which a sorted set would lose. The search is linear.
void AjouteUnique(V::ListeChaines &liste, nbk::ChaineN const &s)
{
    for (auto const &x : liste)
        if (x == s)
            return;
    liste.Ajoute(s);
}

} // namespace

// The common part of a word, run by RemplisMot before the fillers of the criteria. It copies what
// the form tells, resets the expression and affix fields, and gathers the values stored under
// "Definition".
void MotRechercheAvanceeImpl::RemplisMotRechercheAvancee(ContextePerso const &contexte,
                                                         rdico::InfoFormeDico const *forme,
                                                         ResultatsRechercheAvanceePriveeGenerique *resultats)
{
    // These three fields exist only on search forms; for another form the word keeps what it had.
    if (auto const *r = Recherche(forme)) {
        noMotHote = r->NoMotHote();
        positionTrad = r->PositionTrad();
        estVariantePrincipale = r->EstVariantePrincipale();
    }
    if (forme) {
        dicoPerso = forme->EstFormeDicoPerso();
        estVerbe = forme->EstVerbe();
    }
    indexExpression = kSansExpression;
    longueurPrefixe = 0;
    longueurSuffixe = 0;

    V::ListePairesIdentEtiq contextes;
    V::ListeEntiers mots;
    constexpr std::string_view kCtx = "valeur possible du filtre pour le type de contexte";
    for (auto const &[critere, valeur] : ValeursDe(forme)) {
        if (critere != nbk::ChaineN(u"Definition"))
            continue;
        // Bit 0: the kind of context; above it, the number of a word the
        // definition holds.
        auto const v = static_cast<uint32_t>(valeur.ValeurNombre());
        // An odd value is a negative context, an even one a positive one: 13 is "Negatif" with
        // word 6, 12 is "Positif" with word 6. Both lists get one entry per definition, so the
        // same position in each speaks of the same definition.
        contextes.Ajoute((v & 1) ? Paire(contexte, u"Negatif", "négatif", kCtx)
                                 : Paire(contexte, u"Positif", "positif", kCtx));
        mots.Ajoute(v >> 1);
        // The numbers also go to the result set as a whole. This filler accepts a null set and
        // then fills the word alone.
        if (resultats)
            resultats->motsASurligner.InsereOuRemplace(v >> 1, nbk::ChaineN());
    }
    // A word without a "Definition" value gets neither key, not an empty list.
    if (mots.size() > 0)
        MetsValeur(Cle::NosMotsSurligner, V(mots));
    if (contextes.size() > 0)
        MetsValeur(Cle::ContextesPositifNegatif, V(contextes));
}

// Finds the label of a category once per result set: the first word of a category computes the
// pair, and the following ones copy it from etiquettesCategories.
void MotRechercheAvanceeImpl::RemplisCategGrammaticaleMotsResultats(ContextePerso const &contexte,
                                                                    rdico::InfoFormeDico const *forme,
                                                                    ResultatsRechercheAvanceePriveeCommun *commun)
{
    // This and the test for non-alphabetic characters depend on the form, not on the category, so
    // they must stay ahead of the early return taken when the label is already known.
    CompleteCategGrammaticale(forme);
    if (forme)
        contientNonAlpha = PossedeCaractereNonAlphabetique(forme->Forme());
    int const n = DonneCategGrammaticale(forme);
    // Without a shared part there is no cache, and the pair is computed for each word.
    if (commun != nullptr)
        if (auto const *valeur = commun->etiquettesCategories.DonneValeur(n)) {
            categGrammaticale = *valeur;
            return;
        }
    // Must precede the insertion, which stores the pair this call leaves in categGrammaticale. The
    // "other" answer is stored under n too, so a number without a label is looked for once.
    RemplisCategGrammaticale(contexte, n);
    if (commun != nullptr)
        commun->etiquettesCategories.Insere(n, categGrammaticale);
}

// Goes from the number back to the label by converting each identifier listed for the current
// language and comparing it with n. The first match wins.
void MotRechercheAvanceeImpl::RemplisCategGrammaticale(ContextePerso const &contexte, int n)
{
    DescriptionCritere const &description =
        PreteDescriptionsCritereCommun(contexte, UniChaine(u"CategorieGrammaticale"));
    for (auto const &valeur : description.ValeursEnumerations(contexte.DonneLocale().Langue())) {
        // Separators are display entries without a category. With n at 0 all entries are passed
        // over, so an identifier that converts to 0 cannot be taken for a match.
        if (valeur.EstSeparateur() || n == 0 ||
            IdentCategorieGrammaticaleAEnumCategorieGrammaticale(valeur.Ident()) != static_cast<unsigned int>(n))
            continue;
        categGrammaticale = {n, Localiser(contexte, valeur.Etiquette())};
        return;
    }
    // The stored number is 0 whatever n was, so all unmatched categories fall under one same
    // "other" value.
    categGrammaticale = {0, Localiser(contexte, ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAutre())};
}

// Ends in one of three ways: the languages found, "autre" when none is found but the form has an
// etymology, or "aucune" when it has neither. The value is set in all three cases, so each word
// has an entry to filter on.
void MotRechercheAvanceeImpl::RemplisLangueOrigineMotsResultats(ContextePerso const &contexte,
                                                                rdico::InfoFormeDico const *forme,
                                                                ResultatsRechercheAvanceePriveeCommun *)
{
    bool const etymologie = PossedeEtymologie(forme);
    nbk::ListeT<unsigned int> nos;
    if (forme) {
        // Lent for this block alone. The numbers are put in nos before the closing brace gives the
        // index back, and the rest of the method works without it.
        IndexPrete index(contexte, forme->IdentDico());
        auto const *r = Recherche(forme);
        // A form that is not a search form has no sense number, so the question is asked with
        // kSansSens. Without index data nos stays empty and the fallback below decides.
        if (DonneesMotsRechercheAvancee *donnees = index.Donnees())
            nos = donnees->DonneValeursCriterePourMot(nbk::ChaineN(u"LangueOrigine"), forme->DonneNoMot(),
                                                      r ? r->NoSens() : kSansSens);
    }
    DescriptionCritere const &description = PreteDescriptionsCritereCommun(contexte, UniChaine(u"LangueOrigine"));
    V::ListePairesIdentEtiq langues;
    for (unsigned int no : nos) {
        UniChaine const &ident = EnumLangueOrigineAIdentLangueOrigine(no);
        // A number the catalogue does not know is damaged data: it names no language.
        if (ident.Texte().empty())
            continue;
        langues.Ajoute({nbk::ChaineN(std::u16string_view(ident.Texte())),
                        nbk::ChaineN(std::u16string_view(
                            description.PreteEtiquetteValeurEnumerationCritere(contexte, ident).Texte()))});
    }
    // Also true when numbers were found but all were unknown to the catalogue; the etymology then
    // tells "autre" from "aucune".
    if (langues.size() == 0)
        langues.Ajoute(etymologie ? V::PaireIdentEtiq{nbk::ChaineN(u"autre"),
                                                      Localiser(contexte,
                                                                ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAutre())}
                                  : V::PaireIdentEtiq{nbk::ChaineN(u"aucune"),
                                                      Localiser(contexte,
                                                                ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAucune())});
    MetsValeur(Cle::LanguesOrigines, V(langues));
}

// Epicene comes first, so it wins even when masculine and feminine hold as well; otherwise those
// two together would give "autre".
void MotRechercheAvanceeImpl::RemplisGenreMotsResultats(ContextePerso const &contexte,
                                                        rdico::InfoFormeDico const *forme,
                                                        ResultatsRechercheAvanceePriveeCommun *)
{
    if (AFlexions(forme))
        MetsValeur(Cle::Genre, V(ValeurParTrois(contexte, "valeur possible du critère 'Genre'", EstEpicene(forme),
                                                EstMasculin(forme), EstFeminin(forme),
                                                {{u"Epicene", "épicène"}, {u"Masculin", "masculin"},
                                                 {u"Feminin", "féminin"}})));
}

// Same scheme as the gender, with invariable as the answer that wins. The plural is passed before
// the singular, and the table of values follows that order.
void MotRechercheAvanceeImpl::RemplisNombreMotsResultats(ContextePerso const &contexte,
                                                         rdico::InfoFormeDico const *forme,
                                                         ResultatsRechercheAvanceePriveeCommun *)
{
    if (AFlexions(forme))
        MetsValeur(Cle::Nombre, V(ValeurParTrois(contexte, "valeur possible du critère 'Nombre'", EstInvariable(forme),
                                                 EstPluriel(forme), EstSingulier(forme),
                                                 {{u"Invariable", "invariable"}, {u"Pluriel", "pluriel"},
                                                  {u"Singulier", "singulier"}})));
}

// The form parameter is unnamed, so forme in the body is the word's own field. resultats is read
// at once and must not be null.
void MotRechercheAvanceeImpl::RemplisInfoAnagrammeMotsResultats(ContextePerso const &contexte,
                                                                rdico::InfoFormeDico const *,
                                                                ResultatsRechercheAvanceePriveeGenerique *resultats)
{
    uint64_t c = 0;
    nbk::ChaineN const &lettres = resultats->lettresAnagramme;
    // Also fills c, which serves as the distance below in the cases where the lengths alone cannot
    // give it.
    eTypRechercheAnagramme const k = DonneTypeRechercheAnagramme(forme, lettres, resultats->anagrammeAvecAccents, &c);
    std::size_t const a = forme.Longueur(), b = lettres.Longueur();
    // With equal lengths, or letters both added and removed, the length difference would hide
    // changes, so c is used. Otherwise the difference is the distance: 7 letters against 5 give 2.
    // The longer length is always on the left, as an unsigned subtraction would wrap.
    distanceAnagramme = static_cast<uint32_t>(a == b || k == kAnagrammeLettresEnPlusEtEnMoins ? c
                                              : a > b                                        ? a - b
                                                                                             : b - a);
    constexpr std::string_view kCtx = "valeur possible du filtre 'Anagramme' dans la recherche avancée";
    V::PaireIdentEtiq p;
    // The identifiers "1" to "5" go from the exact match to the loosest kind. The default branch
    // takes letters both added and removed, and whatever type has no case of its own.
    switch (k) {
    case kAnagrammeExact: p = Paire(contexte, u"1", "complètes", kCtx); break;
    case kAnagrammeLettresEnPlus: p = Paire(contexte, u"2", "partielles", kCtx); break;
    case kAnagrammeLettresEnMoins: p = Paire(contexte, u"3", "avec lettres ajoutées", kCtx); break;
    case kAnagrammeLettresDifferentes: p = Paire(contexte, u"4", "avec substitutions", kCtx); break;
    default: p = Paire(contexte, u"5", "avec ajouts et retraits", kCtx); break;
    }
    MetsValeur(Cle::InfoAnagramme, V(p));
}

// Works on the word's own forme, like the anagram filler. An answer that is neither "starts with"
// nor "ends with" is shown as "contient".
void MotRechercheAvanceeImpl::RemplisInfoMotContientMotsResultats(ContextePerso const &contexte,
                                                                  rdico::InfoFormeDico const *,
                                                                  ResultatsRechercheAvanceePriveeGenerique *resultats)
{
    auto const o = DonneTypeRechercheMotContient(forme, resultats->texteContenu, false);
    constexpr std::string_view kCtx = "valeur possible du filtre 'Mot' dans la recherche avancée";
    V::PaireIdentEtiq p = o == CritereRechercheAvancee::kCommencePar ? Paire(contexte, u"1", "commence par", kCtx)
                          : o == CritereRechercheAvancee::kTerminePar ? Paire(contexte, u"2", "se termine par", kCtx)
                                                                      : Paire(contexte, u"3", "contient", kCtx);
    MetsValeur(Cle::InfoMotContient, V(p));
}

// Gives one entry for each value stored under "Traduction", repeats included. The number 1 means
// related; every other number is shown as strict.
void MotRechercheAvanceeImpl::RemplisTraductions(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                                 ResultatsRechercheAvanceePriveeCommun *)
{
    constexpr std::string_view kCtx = "valeur possible du filtre pour le type de traduction";
    V::ListePairesIdentEtiq types;
    for (auto const &[critere, valeur] : ValeursDe(forme)) {
        if (critere != nbk::ChaineN(u"Traduction"))
            continue;
        types.Ajoute(valeur.ValeurNombre() == 1 ? Paire(contexte, u"connexe", "connexes", kCtx)
                                                : Paire(contexte, u"stricte", "strictes", kCtx));
    }
    if (types.size() > 0)
        MetsValeur(Cle::TypeTraduction, V(types));
}

// Borrows the index of the form's dictionary and hands its records to the overload below. A null
// form, an unknown dictionary or an index of another class leaves the word unchanged.
void MotRechercheAvanceeImpl::RemplisDonneesEncyclopediques(ContextePerso const &contexte,
                                                            rdico::InfoFormeDico const *forme,
                                                            ResultatsRechercheAvanceePriveeGenerique *resultats)
{
    if (forme == nullptr)
        return;
    IndexPrete index(contexte, forme->IdentDico());
    DonneesMotsRechercheAvancee *donnees = index.Donnees();
    if (donnees == nullptr)
        return;
    // Must run while the index is still lent: the overload reads the texts of the records through
    // donnees.
    RemplisDonneesEncyclopediques(contexte, donnees->DonneDonneesEncyclopediques(forme->DonneNoMot()), donnees,
                                  resultats);
}

// Sorts the records into the word's values. Population, area and group number are set as they are
// met; currencies, languages and countries can be several, so they are gathered and set after the
// loop.
void MotRechercheAvanceeImpl::RemplisDonneesEncyclopediques(
    ContextePerso const &contexte, nbk::ListeT<DonneesMotsRechercheAvancee::DonneeEncyclopedique> const &donnees,
    DonneesMotsRechercheAvancee *index, ResultatsRechercheAvanceePriveeGenerique *resultats)
{
    ResultatsRechercheAvanceePriveeCommun *commun = resultats->commun;
    // Creates a filter the first time a word has something to show in it, so a criterion that no
    // word fills gets none from here. This can change the filters while RemplisMot is working
    // through them.
    auto prepareFiltre = [&](unsigned int n) {
        if (!commun->filtres.Contient(n))
            resultats->InitialiseCritereRetarday(n);
    };
    // Dereferences the class without a test, so the value must have one in the table passed: the
    // population case skips 0 first, and the area table goes down to 0.
    auto tuple = [&](std::span<ClasseNombre const> classes, char const *ctx, uint32_t valeur) {
        ClasseNombre const *c = Classe(classes, valeur);
        return V::TupleIdentEtiqValNum{nbk::ChaineN(c->ident), Texte(contexte, c->etiquette, ctx), valeur};
    };
    V::ListePairesIdentEtiq monnaies, langues, pays;
    for (auto const &d : donnees) {
        // Records of the dictionary word's other senses are left out, and so are the types not
        // asked for in criteresSupplementaires.
        if (d.noSens != noSens || !commun->criteresSupplementaires.Contient(d.type))
            continue;
        switch (d.type) {
        case 1:
            // Has to stay before the call to tuple: 0 has no population class, and Classe would
            // return null.
            if (d.valeur == 0)
                break;
            MetsValeur(Cle::Population,
                       V(tuple(kClassesPopulation, "Étiquette du filtre «Population» dans la recherche avancée",
                               d.valeur)));
            prepareFiltre(kCritereRAPopulation);
            break;
        case 4:
            MetsValeur(Cle::Superficie,
                       V(tuple(kClassesSuperficie, "Étiquette du filtre «Superficie» dans la recherche avancée",
                               d.valeur)));
            prepareFiltre(kCritereRASuperficie);
            break;
        // Kept as a plain number, with no class, no label and no filter.
        case 254:
            MetsValeur(Cle::IdGroupeDE, V(static_cast<int32_t>(d.valeur)));
            break;
        case 12:
        case 13:
        case 255: {
            // For these three types valeur is not a quantity but what the index needs to find the
            // text. Without an index the text is empty and nothing is added.
            nbk::ChaineN texte = index ? index->DonneChaineDonneeEncyclopedique(d.valeur) : nbk::ChaineN();
            // Only this type can hold several names in one text, hence the split. A name is both
            // identifier and label, since no catalogue lists these values.
            if (d.type == 12) {
                for (auto const &nom : NomsLangues(texte))
                    langues.Ajoute({nom, nom});
                if (langues.size() > 0)
                    prepareFiltre(kCritereRALangueEncyclopedique);
                break;
            }
            if (d.type == 13) {
                // Rectifie writes to a separate variable, and the text is replaced only when it
                // answers true, so otherwise the original spelling stays.
                nbk::ChaineN rectifie;
                if (Rectifie(contexte, texte, rectifie))
                    texte = rectifie;
            }
            // Tested after the replacement, so an empty corrected text is left out too, and no
            // filter is prepared for it.
            if (texte.EstVide())
                break;
            (d.type == 13 ? monnaies : pays).Ajoute({texte, texte});
            prepareFiltre(d.type == 13 ? kCritereRAMonnaie : kCritereRAPaysOrigine);
            break;
        }
        default:
            break;
        }
    }
    // One call per key with the whole list, so that several records of one type end up in a single
    // value.
    if (monnaies.size() > 0)
        MetsValeur(Cle::Monnaie, V(monnaies));
    if (langues.size() > 0)
        MetsValeur(Cle::LangueEncyclopedique, V(langues));
    if (pays.size() > 0)
        MetsValeur(Cle::PaysOrigine, V(pays));
}

// Keeps the smallest syllable count over all the rhymes and their readings: counts of 3, 2 and 4
// give 2. It reads Rimes(), so the rhymes must be set before.
void MotRechercheAvanceeImpl::RemplisNbSyllabes()
{
    // Tells "no count yet" from a real count of 0. When nothing is found nbSyllabes keeps its
    // former value.
    bool trouve = false;
    unsigned int plusPetit = 0;
    for (auto const &rime : Rimes())
        for (unsigned int n : NbSyllabesPhonetique(rime.phonetiqueAvecSeparateurs))
            if (!trouve || n < plusPetit) {
                plusPetit = n;
                trouve = true;
            }
    if (trouve)
        nbSyllabes = static_cast<uint8_t>(plusPetit);
}

// Merges the matches by phonetic text, drops those the root operator rules out, then builds the
// set of rhymes and, when syllables are filtered on, a table of rhymes by syllable count.
// ExploseMot later turns that table into one word per count.
void MotRechercheAvanceeImpl::RemplisRimeMotsResultats(rdico::InfoFormeDico const *forme,
                                                       ResultatsRechercheAvanceePriveeGenerique *resultats)
{
    // Each phonetic text with the criteria it was matched under (bit 0 "Rime",
    // bit 1 "NombreDeSyllabes").
    nbk::TableTriee<nbk::ChaineN, unsigned int> textes;
    unsigned int rencontres = 0;
    for (auto const &[critere, valeur] : DonneValeursRime(forme, resultats)) {
        unsigned int bit = 0;
        if (critere == nbk::ChaineN(u"Rime"))
            bit = 1;
        else if (critere == nbk::ChaineN(u"NombreDeSyllabes"))
            bit = 2;
        else
            continue;
        // A text matched under both criteria appears twice in the values but once here, with bits
        // 3.
        textes[nbk::ChaineN(valeur.ValeurChaine())] |= bit;
        rencontres |= bit;
    }
    // Under "and", a text must carry every bit met on this word. If A has bits 3 and B has bits 1,
    // rencontres is 3 and only A stays; under another operator both stay. If "Rime" alone was met,
    // rencontres is 1 and nothing is dropped.
    bool const conjonction = resultats->operateurRacine == static_cast<int32_t>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    bool const filtreSyllabes = resultats->commun->filtres.Contient(7);
    V::EnsembleRimes rimes;
    V::TableRimesSyllabes parSyllabes;
    for (auto const &[v, bits] : textes) {
        if (conjonction && bits != rencontres)
            continue;
        EntreeRimeRA const rime{v, ConvertisPhonetiqueRime(v)};
        rimes.Insere(rime);
        if (!filtreSyllabes)
            continue;
        // One text can give several counts; the rhyme is then listed under each of them.
        for (unsigned int n : NbSyllabesPhonetique(rime.phonetiqueAvecSeparateurs)) {
            auto &liste = parSyllabes[n];
            if (std::find(liste.begin(), liste.end(), rime) == liste.end())
                liste.Ajoute(rime);
            nbSyllabes = static_cast<uint8_t>(n);
        }
    }
    if (rimes.size() > 0)
        MetsValeur(Cle::Rimes, V(rimes));
    // With the syllable filter on, a word without any syllable count has no place in the page and
    // is marked aSupprimer. With the filter off the table is empty by construction, and the word
    // must not be marked for that.
    if (parSyllabes.size() > 0)
        MetsValeur(Cle::RimesSyllabes, V(parSyllabes));
    else if (filtreSyllabes)
        aSupprimer = true;
}

// Compares each rhyme of the word with each target text and keeps the endings they share. It reads
// Rimes(), so RemplisRimeMotsResultats, or ExploseMot for a clone, has to set the rhymes first.
void MotRechercheAvanceeImpl::RemplisRimeAvecRichesseMotsResultats(ContextePerso const &contexte,
                                                                   ResultatsRechercheAvanceePriveeCommun *commun)
{
    V::RichesseRime terminaisons;
    V::ListeChaines cibles;
    for (auto const &rime : Rimes()) {
        std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur = CreeConvertisseurPhonetique(contexte);
        nbk::ChaineN p = rime.phonetiqueAvecSeparateurs;
        // Both sides are normalised before the comparison, or notation differences would shorten
        // the common ending. The target is normalised in a copy, as cible is the key of the shared
        // table.
        NormalisePhonetique(p);
        // Taken by reference: the counter raised below is the one in the shared part, which adds
        // up over the words.
        for (auto &[cible, compteur] : commun->phonetiquesRimes) {
            nbk::ChaineN t = cible;
            NormalisePhonetique(t);
            std::size_t const m = static_cast<std::size_t>(p.LongueurSuffixeCommun(t));
            // Tries the common ending from the longest to the shortest: with m at 3, the last 3,
            // then 2, then 1 characters. Stopping at 1 keeps the unsigned k from wrapping, and m
            // at 0 skips the loop.
            for (std::size_t k = m; k >= 1; --k) {
                nbk::ChaineN const s = p.SousChaine(p.Longueur() - k, k);
                // The word is itself one of the words to rhyme with.
                bool estCible = false;
                for (auto const &[ident, etiquette] : commun->filtres[9].libellays)
                    if (forme.Egal(etiquette, nbk::ChaineN::kMalgrayRien))
                        estCible = true;
                // A target word is not said to rhyme with itself, but a homophone that is not a
                // target passes, and so does a target set against another target's sound. The
                // other two tests refuse endings without a vowel and endings that begin with a
                // syllable.
                if ((p == t && estCible) || !ContientVoyellePhonetique(s, convertisseur.get()) ||
                    CommenceParSyllabe(s, convertisseur.get()))
                    continue;
                auto &liste = terminaisons[t];
                // Lengths only go down within one comparison, so an ending longer than the one
                // held comes from another rhyme of the word, or from another target with the same
                // normalised text.
                if (liste.size() == 1 && s.Longueur() > liste[0].Longueur())
                    liste.Vide();
                AjouteUnique(liste, s);
                AjouteUnique(cibles, t);
                ++compteur;
            }
        }
    }
    if (terminaisons.size() > 0)
        MetsValeur(Cle::Richesses, V(terminaisons));
    if (cibles.size() > 0)
        MetsValeur(Cle::RimesAvec, V(cibles));
}

// Replaces a word that has several syllable counts by one clone per count, each with the rhymes of
// that count. A table with a under 2 and a, b under 3 gives two clones; an empty table gives an
// empty list.
nbk::ListeT<std::shared_ptr<MotRechercheAvancee>>
MotRechercheAvanceeImpl::ExploseMot(ContextePerso const &contexte, rdico::InfoFormeDico const *,
                                    ResultatsRechercheAvanceePriveeCommun *commun)
{
    nbk::ListeT<std::shared_ptr<MotRechercheAvancee>> clones;
    V::TableRimesSyllabes const table = RimesSyllabes();
    for (auto const &[n, rimes] : table) {
        auto clone = std::dynamic_pointer_cast<MotRechercheAvanceeImpl>(Clone());
        if (!clone)
            continue;
        // The table holds lists while the Rimes value is a set, so the rhymes are moved over one
        // by one.
        V::EnsembleRimes ensemble;
        for (auto const &rime : rimes)
            ensemble.Insere(rime);
        clone->nbSyllabes = static_cast<uint8_t>(n);
        clone->MetsValeur(Cle::Rimes, V(ensemble));
        // The clone now stands for a single count, so it must not keep the table of all of them.
        clone->EnleveValeur(Cle::RimesSyllabes);
        // Comes after the new Rimes value, since the endings are computed from it; run earlier, it
        // would use the rhymes of all counts.
        clone->RemplisRimeAvecRichesseMotsResultats(contexte, commun);
        clones.Ajoute(std::move(clone));
    }
    return clones;
}

// Sends one criterion number to its filler. RemplisMot calls it once for each filter, in the order
// of the filters, so a case that needs another's result has to obtain it by itself.
void ResultatsRechercheAvanceePriveeGenerique::RemplisMotsResultats(rdico::InfoFormeDico const *forme,
                                                                   unsigned int critere, MotRechercheAvanceeImpl &mot)
{
    ContextePerso const &contexte = DonneContextePerso();
    // The field has 8 bits, so the frequency is clamped before the cast: 300 becomes 255, where a
    // bare cast would give 44. A null form counts as 0.
    auto frequence = [&] {
        int const f = forme ? forme->Freq() : 0;
        mot.freq = static_cast<uint8_t>(std::clamp(f, 0, 255));
    };
    switch (critere) {
    case 2: mot.RemplisCategGrammaticaleMotsResultats(contexte, forme, commun); break;
    case 4: mot.RemplisDomaineMotsResultats(contexte, forme, commun); break;
    case 5:
        mot.RemplisDonneesEncyclopediques(contexte, forme, this);
        frequence();
        break;
    // Criteria 7 and 9 share the rhymes. Whichever comes first computes them, and the size test
    // spares the second the work.
    case 7:
        if (mot.Rimes().size() == 0)
            mot.RemplisRimeMotsResultats(forme, this);
        break;
    case 8: frequence(); break;
    // The endings are derived from the rhymes, so these are filled here when criterion 7 has not
    // done so.
    case 9:
        if (mot.Rimes().size() == 0)
            mot.RemplisRimeMotsResultats(forme, this);
        mot.RemplisRimeAvecRichesseMotsResultats(contexte, commun);
        break;
    case 11: mot.RemplisNiveauDeLangueMotsResultats(contexte, forme, commun); break;
    case 12: mot.RemplisNombreMotsResultats(contexte, forme, commun); break;
    case 13: mot.RemplisGenreMotsResultats(contexte, forme, commun); break;
    case 14: mot.RemplisGraphieRectifieeMotsResultats(contexte, forme, commun); break;
    case 18: mot.RemplisTraductions(contexte, forme, commun); break;
    case 19: mot.RemplisLangueOrigineMotsResultats(contexte, forme, commun); break;
    case kCritereRAContient: mot.RemplisInfoMotContientMotsResultats(contexte, forme, this); break;
    case kCritereRAAnagramme: mot.RemplisInfoAnagrammeMotsResultats(contexte, forme, this); break;
    // A criterion without a filler here leaves the word as it is.
    default: break;
    }
}

// Fills one word completely: the common part first, then one filler for each filter of the shared
// part. A word of another class is left untouched.
void ResultatsRechercheAvanceePriveeGenerique::RemplisMot(rdico::InfoFormeDico const *forme, MotRechercheAvancee &mot)
{
    auto *impl = dynamic_cast<MotRechercheAvanceeImpl *>(&mot);
    if (impl == nullptr)
        return;
    impl->RemplisMotRechercheAvancee(DonneContextePerso(), forme, this);
    // The filters of the criteria, copied first: a filler may prepare new ones.
    nbk::ListeT<unsigned int> criteres;
    for (auto const &[n, filtre] : commun->filtres)
        criteres.Ajoute(n);
    // Works on the copied numbers, so a filter prepared during this loop is not visited for the
    // current word; the filler that prepared it has already set the value it shows.
    for (unsigned int n : criteres)
        RemplisMotsResultats(forme, n, *impl);
}
