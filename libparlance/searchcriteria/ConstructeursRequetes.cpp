// The operations that make or reshape a query: combining two queries, turning a
// query into a search on one criterion or on the written form, the word numbers
// searched in definitions, and the five ready-made builders.

#include "libparlance/searchcriteria/ConstructeursRequetes.h"

#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

// Language 2 gives the mask 4. The modulo keeps the shift below 64, since shifting a 64-bit value
// by 64 or more is undefined; the unsigned cast comes first so that a negative value cannot give a
// negative shift.
uint64_t BitLangueModuloCR(eLangue langue)
{
    return uint64_t{1} << (static_cast<uint32_t>(langue) % 64);
}

// The options of a word search: that language's bit, non-letters accepted.
ValeurRechercheAvancee OptionsRechercheMotCR(uint64_t bitLangue)
{
    ValeurRechercheAvancee::TableOptions options;
    options[rdico::BitsLanguesActives] = bitLangue;
    options[rdico::AccepteNonAlpha] = 1;
    return ValeurRechercheAvancee(options);
}

// A group holding the catalogue's criterion of that identifier with the given
// parameters set over its defaults.
std::shared_ptr<CritereGroupeRechercheAvancee>
GroupeAvecCritereCR(ContextePerso const &contexte, UniChaine const &identCritere,
                    std::initializer_list<std::pair<UniChaine const *, ValeurRechercheAvancee>> parametres)
{
    // The builders below share this path: a new "and" group, one criterion made by the catalogue
    // with the user's preferences, then the caller's parameters. Parameters the caller does not
    // name, such as the operator of a definition search, keep the value the catalogue gave them.
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->MetsTypeOperateurLogique(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    std::shared_ptr<CritereSimpleRechercheAvancee> critere =
        PreteDescriptionsCritereCommun(contexte, identCritere).CreerCritere(contexte.DonnePrefs());
    // The table is edited as a copy and handed back through MetsParametres; without that call the
    // changes would be lost. Each parameter is replaced as a whole, so given search options are
    // not merged with the default ones.
    CritereSimpleRechercheAvancee::TableParametres table = critere->Parametres();
    for (auto const &[nom, valeur] : parametres)
        table[*nom] = valeur;
    critere->MetsParametres(table);
    groupe->AjouteCritere(critere);
    return groupe;
}

// The mask of the first active language (0 to 3) other than the value's; none.
ValeurRechercheAvancee OptionsAutreLangueCR(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur)
{
    // With languages 1 and 2 active (mask 6) and a value in language 1, the loop stops at 2 and
    // the mask is 4. With language 1 alone active nothing matches, and the options are returned
    // without any language entry.
    uint32_t const actives = contexte.DonnePrefs().LanguesActives();
    auto const langueValeur = static_cast<uint32_t>(valeur.ValeurLangue());
    ValeurRechercheAvancee::TableOptions options;
    for (uint32_t l = 0; l <= 3; ++l)
        if ((actives & (1u << l)) != 0 && l != langueValeur) {
            // The break makes the lowest-numbered language win: with languages 1, 2 and 3 active
            // and a value in language 1, only the bit of language 2 is set.
            options[rdico::BitsLanguesActives] = uint64_t{1} << l;
            break;
        }
    return ValeurRechercheAvancee(options);
}

// The options of the definitions and rhymes searches: the value's language, or the
// caller's languages for a null value.
ValeurRechercheAvancee OptionsLangueValeurCR(ValeurRechercheAvancee const &valeur,
                                             CritereRechercheAvancee::TableOptionsRequete &optionsRequete)
{
    ValeurRechercheAvancee::TableOptions options;
    // A null value has no language to go by, so the request's own mask is passed on. Otherwise the
    // request's mask is ignored and a value in language 1 gives 2.
    options[rdico::BitsLanguesActives] =
        valeur.EstNulle() ? optionsRequete[rdico::BitsLanguesActives] : BitLangueModuloCR(valeur.ValeurLangue());
    return ValeurRechercheAvancee(options);
}

} // namespace

// ---- Combination ----

void CritereGroupeRechercheAvancee::CombineAvecRequete(std::shared_ptr<CritereRechercheAvancee> requete)
{
    // Only another group can be combined with a group; a null or simple query leaves this one
    // unchanged.
    if (!requete || !requete->EstUnGroupe())
        return;
    auto const &autre = static_cast<CritereGroupeRechercheAvancee const &>(*requete);
    // The group's own simple criteria are switched off but kept with their parameters. Those that
    // find a partner below take over its active state; the rest remain in the group, inactive.
    // Subgroups are not touched.
    for (auto const &c : enfants)
        if (c && !c->EstUnGroupe())
            c->MetsEstActif(false);
    operateur = autre.operateur;
    // Copied first: the other query may be this very group.
    ListeCriteres const siens = autre.enfants;
    // Criteria are paired by identifier and rank: the first word criterion of the other query goes
    // with the first one here, the second with the second. The table holds, for each identifier,
    // how many of the other query's criteria have been handled.
    nbk::TableTriee<UniChaine, unsigned int> compteurs;
    for (auto const &c : siens) {
        if (!c || c->EstUnGroupe())
            continue;
        unsigned int &k = compteurs[c->Ident()];
        std::shared_ptr<CritereRechercheAvancee> cible;
        unsigned int vus = 0;
        // The counter vus advances only on a matching identifier, because the && stops before it
        // otherwise. The loop therefore ends on occurrence number k, counted from 0, or leaves
        // cible null.
        for (auto const &e : enfants)
            if (e && e->Ident() == c->Ident() && vus++ == k) {
                cible = e;
                break;
            }
        ++k;
        // With one word criterion here and two in the other query, the first updates the existing
        // one and the second is appended. The appended pointer is shared with the other query, not
        // cloned, so a later change to that criterion shows in both.
        if (cible && !cible->EstUnGroupe())
            cible->CombineAvecRequete(c);
        else
            enfants.Ajoute(c);
    }
}

// Takes over the active state and the parameters of a simple criterion with the same identifier;
// for a null query, a group or another identifier it does nothing. The group version relies on
// this to switch paired criteria back on.
void CritereSimpleRechercheAvancee::CombineAvecRequete(std::shared_ptr<CritereRechercheAvancee> requete)
{
    if (!requete || requete->EstUnGroupe() || !(requete->Ident() == ident))
        return;
    auto const &autre = static_cast<CritereSimpleRechercheAvancee const &>(*requete);
    // Both are read before this criterion is altered, so the result is right even when the query
    // passed in is this very object.
    bool const actifAutre = autre.EstActif();
    TableParametres const copie = autre.parametres;
    MetsEstActif(actifAutre);
    parametres = copie;
}

// ---- Conversions ----

void CritereGroupeRechercheAvancee::ConvertisEnRequeteAvecCritere(ContextePerso const &contexte,
                                                                  UniChaine const &identCritere)
{
    // The first child with the identifier decides. If it is a simple criterion it is reused with
    // its current parameters; if it is a group, the search stops there without a target and a new
    // criterion is made.
    std::shared_ptr<CritereRechercheAvancee> cible;
    for (auto const &c : enfants)
        if (c && c->Ident() == identCritere) {
            if (!c->EstUnGroupe())
                cible = c;
            break;
        }
    // Pointers are compared, so a second criterion with the same identifier is switched off too.
    // Without a target the comparison is false for each child and the whole group goes inactive.
    for (auto const &c : enfants)
        if (c)
            c->MetsEstActif(c == cible);
    // Appended after the loop above, which would otherwise have switched it off. The new criterion
    // starts from the catalogue's defaults and the user's preferences.
    if (!cible)
        enfants.Ajoute(PreteDescriptionsCritereCommun(contexte, identCritere).CreerCritere(contexte.DonnePrefs()));
}

void CritereGroupeRechercheAvancee::ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine const &texte,
                                                                                eOperateurCritereMot operateurMot,
                                                                                eLangue langue)
{
    // Only the first word criterion is converted; later ones and all other children, subgroups
    // included, become inactive, so the group is left with a single word search.
    bool trouve = false;
    for (auto const &c : enfants) {
        if (!c)
            continue;
        if (!trouve && c->Ident() == kCritereMot) {
            trouve = true;
            c->ConvertisEnRequeteMotAvecChaineEtOperateur(texte, operateurMot, langue);
        } else {
            c->MetsEstActif(false);
        }
    }
    if (trouve)
        return;
    // There is no word criterion to reuse, so one is built directly, without the catalogue, as
    // this method receives no context to ask it with. It holds just these three parameters;
    // language 2 gives the mask 4.
    CritereSimpleRechercheAvancee::TableParametres parametres;
    parametres[kParametreOperateur] = ValeurRechercheAvancee(IdentificateurAvecOperateur(operateurMot));
    parametres[kParametreResultatAttendu] = ValeurRechercheAvancee(texte);
    parametres[kParametreOptionsRecherche] = OptionsRechercheMotCR(BitLangueModuloCR(langue));
    enfants.Ajoute(std::make_shared<CritereSimpleRechercheAvancee>(kCritereMot, std::move(parametres)));
}

// Rewrites this criterion in place, whatever it searched for before. Parameters other than those
// set here stay in the table.
void CritereSimpleRechercheAvancee::ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine const &texte,
                                                                                eOperateurCritereMot operateurMot,
                                                                                eLangue langue)
{
    ident = kCritereMot;
    MetsEstActif(true);
    parametres[kParametreOperateur] = ValeurRechercheAvancee(IdentificateurAvecOperateur(operateurMot));
    parametres[kParametreResultatAttendu] = ValeurRechercheAvancee(texte);
    auto const l = static_cast<uint32_t>(langue);
    // For languages 1 and 2 the options are replaced as a whole, with mask 2 or 4. For another
    // language the criterion keeps the options it had.
    if (l == 1 || l == 2)
        parametres[kParametreOptionsRecherche] = OptionsRechercheMotCR(uint64_t{1} << l);
}

// Adds to the caller's list without emptying it. Subgroups are walked through the same virtual
// call, and the active state is tested here because the simple version does not look at its own.
void CritereGroupeRechercheAvancee::DonneNosMotCritereDefinitionContient(nbk::ListeT<unsigned int> &nos)
{
    for (auto const &c : enfants)
        if (c && c->EstActif())
            c->DonneNosMotCritereDefinitionContient(nos);
}

void CritereSimpleRechercheAvancee::DonneNosMotCritereDefinitionContient(nbk::ListeT<unsigned int> &nos)
{
    // A criterion contributes only when it searches definitions with the "contains" operator; any
    // other leaves the list as it was.
    if (!(ident == kCritereDefinition))
        return;
    if (!(parametres[kParametreOperateur].ValeurChaine() == kOperateurContient))
        return;
    unsigned int const no = parametres[kParametreResultatAttendu].ValeurNoMot();
    // Two criteria on the same word add its number once, and the numbers keep the order in which
    // they were first met.
    if (!nos.Contient(no))
        nos.Ajoute(no);
}

// ---- Builders ----

std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceAnagrammes(ContextePerso const &contexte, UniChaine const &texte, bool,
                                 CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                                 CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage)
{
    // The request's options are passed on whole as the search options, unlike the builders below,
    // which work out a language mask. The operator has to be given, since it is what makes this
    // word search an anagram search.
    auto groupe = GroupeAvecCritereCR(contexte, kCritereMot,
                                      {{&kParametreOperateur, ValeurRechercheAvancee(kOperateurAnagramme)},
                                       {&kParametreResultatAttendu, ValeurRechercheAvancee(texte)},
                                       {&kParametreOptionsRecherche, ValeurRechercheAvancee(optionsRequete)}});
    optionsAffichage[kOptionAffichageRATitreEntete] = kOptionAffichageRATitreEnteteMot;
    return groupe;
}

std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceDefinitionContient(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur,
                                         bool compact, CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                                         CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage)
{
    // No operator is given, so the catalogue's choice for the definition criterion stands. The
    // value's language limits the search, or the request's languages when the value is null.
    auto groupe = GroupeAvecCritereCR(contexte, kCritereDefinition,
                                      {{&kParametreResultatAttendu, valeur},
                                       {&kParametreOptionsRecherche, OptionsLangueValeurCR(valeur, optionsRequete)}});
    // The compact display sets its own sort, by category in ascending order. Otherwise the
    // caller's sort entries are left as they are; the header title is set in both cases.
    if (compact) {
        optionsAffichage[kOptionAffichageRATriAppliquay] = kOptionAffichageRATriAppliquayCategorie;
        optionsAffichage[kOptionAffichageRAOrdreTri] = kOptionAffichageRAOrdreTriCroissant;
        optionsAffichage[kOptionAffichageRAMobileCompact] = UniChaine(u"1");
    }
    optionsAffichage[kOptionAffichageRATitreEntete] = kOptionAffichageRATitreEnteteDefinitionContient;
    return groupe;
}

std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceRimeAvec(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur, bool compact,
                               CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                               CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage)
{
    // Same construction as the definition search, including the language taken from the value, but
    // on the rhyme criterion.
    auto groupe = GroupeAvecCritereCR(contexte, kCritereRime,
                                      {{&kParametreResultatAttendu, valeur},
                                       {&kParametreOptionsRecherche, OptionsLangueValeurCR(valeur, optionsRequete)}});
    // Compact rhymes are sorted by relevance in descending order, where compact definitions go by
    // category in ascending order.
    if (compact) {
        optionsAffichage[kOptionAffichageRATriAppliquay] = kOptionAffichageRATriAppliquayPertinence;
        optionsAffichage[kOptionAffichageRAOrdreTri] = kOptionAffichageRAOrdreTriDecroissant;
        optionsAffichage[kOptionAffichageRAMobileCompact] = UniChaine(u"1");
    }
    optionsAffichage[kOptionAffichageRATitreEntete] = kOptionAffichageRATitreEnteteRimeAvec;
    return groupe;
}

std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceMotComposeContient(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur, bool,
                                         CritereRechercheAvancee::TableOptionsRequete &,
                                         CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage)
{
    // The search runs in another active language than the value's, so the request's options play
    // no part and are not named. With a single active language equal to the value's, the options
    // carry no language mask.
    auto groupe = GroupeAvecCritereCR(contexte, kCritereMotCompose,
                                      {{&kParametreResultatAttendu, valeur},
                                       {&kParametreOptionsRecherche, OptionsAutreLangueCR(contexte, valeur)}});
    optionsAffichage[kOptionAffichageRATitreEntete] = kOptionAffichageRATitreEnteteMotComposeContient;
    return groupe;
}

std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceTraduitPar(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur, bool,
                                 CritereRechercheAvancee::TableOptionsRequete &,
                                 CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage)
{
    // A translation is looked for in a language other than that of the value: with languages 1 and
    // 2 active, a value in language 2 gives the mask 2. The catalogue lists this criterion only
    // when at least two language modules are loaded, so the builder presupposes them.
    auto groupe = GroupeAvecCritereCR(contexte, kCritereTraduction,
                                      {{&kParametreResultatAttendu, valeur},
                                       {&kParametreOptionsRecherche, OptionsAutreLangueCR(contexte, valeur)}});
    optionsAffichage[kOptionAffichageRATitreEntete] = kOptionAffichageRATitreEnteteDefinitionContient;
    return groupe;
}
