/*
 * Lends out the advanced-search index of a dictionary, makes starting queries, and fits options to
 * a query before it runs. The index calls by form go through the calls by identifier, which ask
 * the context's dictionary search manager for the source both when the index is taken and when it
 * is given back. Quick queries are made from the word description of the criteria catalogue, a new
 * criterion for each operator. The option step works in both directions, the query's table feeding
 * the criteria and the criteria feeding the table, so it changes both of its arguments.
 */
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

// The delegate is made here and not at the first run, because the interruption methods dereference
// it without a test even when no query is running.
CtrlRechercheAvancee::CtrlRechercheAvancee(ContextePerso &contexte)
    : contexte(&contexte), delegue(std::make_unique<_DelegueRechercheAvancee>())
{
}

CtrlRechercheAvancee::~CtrlRechercheAvancee() = default;

IndexRechercheAvancee *CtrlRechercheAvancee::PrendsIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico)
{
    auto *source = contexte->DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(identDico);
    return source == nullptr ? nullptr : source->PrendsIndexRechercheAvancee();
}

// The source is looked up again rather than remembered, so an index must come back under the
// identifier it was taken with.
void CtrlRechercheAvancee::LibereIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico,
                                                                 IndexRechercheAvancee *index)
{
    // Taking an index can give null, so a caller may pass that result back here untested.
    if (index == nullptr)
        return;
    auto *source = contexte->DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(identDico);
    if (source != nullptr)
        source->RelacheIndexRechercheAvancee(index);
}

IndexRechercheAvancee *
CtrlRechercheAvancee::PrendsIndexRechercheAvanceeSelonForme(std::shared_ptr<rdico::InfoFormeDico const> forme)
{
    // The null test comes first because the identifier is read from the form. The call is virtual,
    // so a subclass that replaces the lookup by identifier also serves forms.
    return forme == nullptr ? nullptr : PrendsIndexRechercheAvanceeSelonIdent(forme->IdentDico());
}

void CtrlRechercheAvancee::LibereIndexRechercheAvanceeSelonForme(std::shared_ptr<rdico::InfoFormeDico const> forme,
                                                                 IndexRechercheAvancee *index)
{
    if (forme != nullptr)
        LibereIndexRechercheAvanceeSelonIdent(forme->IdentDico(), index);
}

std::shared_ptr<CritereRechercheAvancee> CtrlRechercheAvancee::RequeteDeDefaut(UniChaine const &)
{
    // The string has no effect on the result; each call makes a separate group.
    return std::make_shared<CritereGroupeRechercheAvancee>();
}

std::list<std::shared_ptr<CritereSimpleRechercheAvancee>>
CtrlRechercheAvancee::DonneRequetesRapidesAvecChaine(UniChaine const &chaine) const
{
    std::list<std::shared_ptr<CritereSimpleRechercheAvancee>> requetes;
    DescriptionCritere const &mot = PreteDescriptionsCritereCommun(*contexte, kCritereMot);
    for (UniChaine const *operateur :
         {&kOperateurCommencePar, &kOperateurContient, &kOperateurTerminePar, &kOperateurAnagramme}) {
        std::shared_ptr<CritereSimpleRechercheAvancee> critere = mot.CreerCritere(contexte->DonnePrefs());
        if (!critere)
            continue;
        // The whole table is copied, two entries are replaced and the table is put back, so
        // default options that CreerCritere put in are kept.
        CritereSimpleRechercheAvancee::TableParametres parametres = critere->Parametres();
        parametres[kParametreOperateur] = ValeurRechercheAvancee(*operateur);
        parametres[kParametreResultatAttendu] = ValeurRechercheAvancee(chaine);
        critere->MetsParametres(parametres);
        requetes.push_back(std::move(critere));
    }
    return requetes;
}

void CtrlRechercheAvancee::AjusteOptionsRecherche(std::shared_ptr<CritereRechercheAvancee> &requete,
                                                  TableOptionsRecherche &options)
{
    // A null query or a lone criterion leaves both arguments as they are. The static cast below
    // relies on this test.
    if (!requete || !requete->EstUnGroupe())
        return;
    auto &groupe = static_cast<CritereGroupeRechercheAvancee &>(*requete);
    uint32_t unionLangues = 0;
    auto const &membres = groupe.DonneCriteres();
    for (uint64_t i = 0; i < membres.Taille(); ++i) {
        auto simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(membres[i]);
        if (!simple)
            continue;
        CritereSimpleRechercheAvancee::TableParametres parametres = simple->Parametres();
        bool existait = false;
        // Without own options the entry is inserted now and filled at the end of the loop body,
        // and propres starts empty.
        ValeurRechercheAvancee &valeurOptions = parametres.TrouveOuInsere(kParametreOptionsRecherche, &existait);
        TableOptionsRecherche propres;
        if (existait)
            propres = valeurOptions.ValeurOptionsRecherche();
        if (simple->Ident().Egal(kCritereMot)) {
            // Presence alone decides here, whatever number is stored; the accent option below
            // carries its number over.
            if (options.Contient(rdico::AccepteNonAlpha))
                propres[rdico::AccepteNonAlpha] = 1;
            if (uint64_t const *accent = options.DonneValeur(rdico::MalgrayAccent))
                propres[rdico::MalgrayAccent] = *accent;
            if (parametres[kParametreOperateur].ValeurChaine().Egal(kOperateurAnagramme)) {
                UniChaine const &texte = parametres[kParametreResultatAttendu].ValeurChaine();
                std::u16string const brut = texte;
                // How many letters an anagram may leave out, by the length of its letters.
                uint64_t const permises = NbCaracteresAEnleverOptionnelParDefaut(brut.size());
                // The smaller limit wins: with 2 allowed, an own value of 4 becomes 2 and an own
                // value of 1 stays 1. Without an own value, 2 is written.
                uint64_t *enlever = propres.DonneValeur(rdico::NbDeCaracteresAEnleverOptionnel);
                if (enlever == nullptr)
                    propres[rdico::NbDeCaracteresAEnleverOptionnel] = permises;
                else if (permises < *enlever)
                    *enlever = permises;
                if (!propres.Contient(rdico::NbDeCaracteresAAjouterOptionnel))
                    propres[rdico::NbDeCaracteresAAjouterOptionnel] = 3;
                bool tiret = false;
                for (char16_t c : brut)
                    tiret = tiret || UniCaractere::EstTiretOuTDU(c);
                // One hyphen-like character anywhere in the text is enough to leave the affix
                // option as the caller had it.
                if (!tiret)
                    options[rdico::NePasInclureAffixes] = 1;
                options[rdico::SlmtFormeCanonique] = 0;
            }
        }
        // Read after the word branch, so that an anagram receives the 0 it has just put in the
        // query's table. Simple criteria other than words take the option too.
        if (uint64_t const *canonique = options.DonneValeur(rdico::SlmtFormeCanonique))
            propres[rdico::SlmtFormeCanonique] = *canonique;
        if (uint64_t const *langues = propres.DonneValeur(rdico::BitsLanguesActives))
            unionLangues |= static_cast<uint32_t>(*langues);
        // Only copies have been changed so far; without this write-back the criterion would keep
        // its old options.
        parametres[kParametreOptionsRecherche] = ValeurRechercheAvancee(propres);
        simple->MetsParametres(parametres);
    }
    // Languages already set by the caller take priority. Otherwise the masks of the criteria are
    // merged, so 2 in one and 4 in another give 6; when no bit is found the entry stays absent.
    if (!options.Contient(rdico::BitsLanguesActives) && unionLangues != 0)
        options[rdico::BitsLanguesActives] = unionLangues;
}
