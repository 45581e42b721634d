#include "Quorvel/application-core/ZoneDeTexte.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/ExceptionDecalage.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"

namespace {

// How far back the sentence of an insertion point is looked for.
constexpr int kRechercheDebutPhraseZone = 1024;
// The host's minimum comparison length when the record has no agent.
constexpr int kLgMinComparaisonZone = 5;

using IntervalleZone = nbk::MapPos::Intervalle;

eFormatTexte FormatFiltresZone(int code)
{
    switch (code) {
        case AgentTexteur::kFormatLatex: return FormatLaTeX;
        case AgentTexteur::kFormatMarkdown: return FormatMarkdown;
        case AgentTexteur::kFormatSousTitres: return FormatSRT;
        case AgentTexteur::kFormatHtml: return FormatHTML;
        default: return FormatAucun;
    }
}

bool ZoneEstTransparentDe(TexteZone const &texte, int debut, int fin)
{
    std::u16string_view const v = texte.Chaine().Prete();
    fin = std::min(fin, static_cast<int>(v.size()));
    for (int i = std::max(debut, 0); i < fin; ++i)
        if (!UniCaractere::EstTransparent(v[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

ZoneDeTexte::FabriqueFiltres &FabriqueFiltresZone()
{
    static ZoneDeTexte::FabriqueFiltres fabrique;
    return fabrique;
}

} // namespace

void ZoneDeTexte::MetsFabriqueFiltres(FabriqueFiltres fabrique) { FabriqueFiltresZone() = std::move(fabrique); }

void ZoneDeTexte::MetsFabriqueFiltresParDefaut() { FabriqueFiltresZone() = FabriqueFiltres(); }

ZoneDeTexte::ZoneDeTexte(AgentTexteur *proprietaireDonne, std::shared_ptr<InterfaceQuorvelZoneDeTexte> zoneDonnee,
                         int noDocumentDonne)
    : proprietaire(proprietaireDonne), zone(std::move(zoneDonnee)), noDocument(noDocumentDonne)
{
    if (zone) {
        sujetCourriel = zone->EstSujetCourriel();
        texteExterne = zone->DonneTexteAvecAttributs();
    }
}

ZoneDeTexte::~ZoneDeTexte() = default;

void ZoneDeTexte::AppliqueFiltres(ContextePerso const &contexte)
{
    AcheveEcritures();
    // The interval survives the new chain through its external positions.
    bool const gardeDebut = filtres && (modeIntervalle == kModeDepuisPhrase || modeIntervalle == kModeBorne);
    bool const gardeFin = filtres && (modeIntervalle == kModeBorne || modeIntervalle == kModeJusquA);
    int debutExterne = 0;
    int finExterne = 0;
    try {
        if (gardeDebut)
            debutExterne = filtres->Mappeur().PosInterneAExterne(debutIntervalle, nbk::MapPos::PosDebut);
        if (gardeFin)
            finExterne = filtres->Mappeur().PosInterneAExterne(finIntervalle, nbk::MapPos::PosFin);
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
    }

    try {
        filtres.reset();
        std::unique_ptr<FiltresCorrecteur> chaine = FabriqueFiltresZone()
                                                        ? FabriqueFiltresZone()()
                                                        : std::make_unique<FiltresCorrecteur>(MapFiltres::ModeNormal);
        if (!chaine)
            throw nbk::exceptions::OperationInvalide();
        ReglagesLing const &reglages = contexte.DonneReglagesLing();
        FiltresCorrecteur::Params params;
        params.format = FormatFiltresZone(proprietaire ? proprietaire->DonneFormatTexteDocument(noDocument) : 0);
        params.chainesExclues = reglages.ListeChainesExclues();
        params.chainesExcluesVigimel = reglages.ListeChainesExcluesVigimel();
        reglages.DonneBalises(params.balisesOuvrantes, params.balisesFermantes);
        params.estCourriel = proprietaire && (proprietaire->texteEntier || proprietaire->capaciteTexteur2);
        params.exclusTexteReprisCourriel = reglages.ExclusTexteReprisCourriel();
        params.calculParallele = true;
        chaine->CreeFiltres(params);
        TexteZone interne = chaine->Mappeur().ConvertisExterneAInterne(texteExterne);
        // A converter that stopped early would leave markup in the rest of the
        // text: the text is then analysed as the host gave it.
        if (!chaine->DerniereConversionComplete())
            throw nbk::exceptions::OperationInvalide();
        int nouveauDebut = debutIntervalle;
        int nouvelleFin = finIntervalle;
        if (gardeDebut)
            nouveauDebut = chaine->Mappeur().PosExterneAInterne(debutExterne, nbk::MapPos::PosDebut);
        if (gardeFin)
            nouvelleFin = chaine->Mappeur().PosExterneAInterne(finExterne, nbk::MapPos::PosFin);
        texteInterne = std::move(interne);
        filtres = std::move(chaine);
        debutIntervalle = nouveauDebut;
        finIntervalle = nouvelleFin;
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        filtres = std::make_unique<FiltresCorrecteur>(MapFiltres::ModeNormal);
        texteInterne = texteExterne;
    }
    // Intervals that run to an end of the text follow that end.
    int const longueur = LongueurInterne();
    if (modeIntervalle == kModeToutLeTexte || modeIntervalle == kModeDepuisPhrase)
        finIntervalle = longueur;
    if (modeIntervalle == kModeToutLeTexte || modeIntervalle == kModeJusquA)
        debutIntervalle = 0;
    finIntervalle = std::clamp(finIntervalle, 0, longueur);
    debutIntervalle = std::clamp(debutIntervalle, 0, finIntervalle);
}

void ZoneDeTexte::CalculeIntervalleAnalyse(ContextePerso const &contexte)
{
    AcheveEcritures();
    if (proprietaire && proprietaire->texteEntier) {
        PrendsToutLeTexte();
        return;
    }
    int const longueurExterne = LongueurExterne();
    int debut = zone ? zone->DonneDebutSelection() : 0;
    int fin = zone ? zone->DonneFinSelection() : 0;
    debut = std::clamp(debut, 0, longueurExterne);
    fin = std::clamp(fin, debut, longueurExterne);
    IntervalleZone interne{debut, fin};
    if (filtres) {
        try {
            interne = filtres->Mappeur().IntervalleExterneAInterne(interne, nbk::MapPos::InsertionParDefaut);
        } catch (nbk::exceptions::Exception const &) {
            interne = {0, 0};
        }
    }
    int const longueur = LongueurInterne();
    interne.fin = std::clamp(interne.fin, 0, longueur);
    interne.debut = std::clamp(interne.debut, 0, interne.fin);

    if (!interne.EstVide()) {
        MetsIntervalle(kModeBorne, interne.debut, interne.fin);
    } else if (proprietaire && proprietaire->capaciteTexteur2) {
        // A mail body is checked whole.
        PrendsToutLeTexte();
        return;
    } else {
        int const p = interne.debut;
        int debutPhrase = 0;
        bool const aucunTexteApres = ZoneEstTransparentDe(texteInterne, p, longueur);
        bool const aucunTexteAvant = p <= kRechercheDebutPhraseZone && ZoneEstTransparentDe(texteInterne, 0, p);
        if (p > 0 && !aucunTexteApres && !aucunTexteAvant) {
            int const l = p > kRechercheDebutPhraseZone ? p - kRechercheDebutPhraseZone : 0;
            std::u16string_view const v = texteInterne.Chaine().Prete();
            int const trouve = libparlance::TrouveDebutPhrase(contexte, p - 1 - l, longueur - l, v.data() + l);
            if (trouve >= 0)
                debutPhrase = l + trouve;
            else
                debutPhrase = p > kRechercheDebutPhraseZone ? p : 0;
        }
        MetsIntervalle(kModeDepuisPhrase, debutPhrase, longueur);
    }
    if (debutIntervalle == 0 && finIntervalle == longueur)
        modeIntervalle = kModeToutLeTexte;
}

void ZoneDeTexte::PrendsToutLeTexte() { MetsIntervalle(kModeToutLeTexte, 0, LongueurInterne()); }

void ZoneDeTexte::LimiteFinIntervalle(int position)
{
    if (finIntervalle <= position)
        return;
    finIntervalle = std::max(position, debutIntervalle);
    if (modeIntervalle == kModeDepuisPhrase)
        modeIntervalle = kModeBorne;
    else if (modeIntervalle == kModeToutLeTexte)
        modeIntervalle = kModeJusquA;
}

void ZoneDeTexte::MetsIntervalle(int mode, int debut, int fin)
{
    modeIntervalle = mode;
    debutIntervalle = debut;
    finIntervalle = fin;
}

ZoneACorriger ZoneDeTexte::DonneZoneACorriger() const
{
    AcheveEcritures();
    return ZoneACorriger(texteInterne, debutIntervalle, finIntervalle, sujetCourriel);
}

nbk::ChaineN ZoneDeTexte::DonneSousTexte(int debut, int fin, bool internes) const
{
    AcheveEcritures();
    if (internes) {
        if (debut < 0 || fin <= debut || fin > LongueurInterne())
            return nbk::ChaineN();
        if (filtres) {
            try {
                debut = filtres->Mappeur().PosInterneAExterne(debut, nbk::MapPos::PosDebut);
                fin = filtres->Mappeur().PosInterneAExterne(fin, nbk::MapPos::PosFin);
            } catch (nbk::exceptions::Exception const &) {
                return nbk::ChaineN();
            }
        }
    }
    if (debut < 0 || fin <= debut || fin > LongueurExterne())
        return nbk::ChaineN();
    return texteExterne.Chaine().SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

bool ZoneDeTexte::VerifieIntervalleRemplacable(int debut, int fin) const
{
    AcheveEcritures();
    if (debut < 0 || fin < debut || fin > LongueurInterne())
        return false;
    std::u16string_view const v = texteInterne.Chaine().Prete();
    for (int i = debut; i < fin; ++i) {
        char16_t const c = v[static_cast<std::size_t>(i)];
        if (c == u'\u0007' || c == u'\u0011')
            return false;
    }
    if (!filtres)
        return true;
    try {
        return filtres->Mappeur().IntervalleInterneRemplacable(IntervalleZone{debut, fin});
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        return false;
    }
}

void ZoneDeTexte::SelectionneIntervalle(int debut, int fin)
{
    AcheveEcritures();
    if (!zone)
        return;
    int const longueur = LongueurInterne();
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    IntervalleZone externe{debut, fin};
    if (filtres) {
        try {
            externe = filtres->Mappeur().IntervalleInterneAExterne(externe, nbk::MapPos::InsertionParDefaut);
        } catch (nbk::exceptions::Exception const &) {
            return;
        }
    }
    zone->SelectionneIntervalle(externe.debut, externe.fin);
}

void ZoneDeTexte::RemplaceIntervalle(int debut, int fin, UniChaine const &nouveau, bool plusieurs, int insertion,
                                     bool saisie)
{
    EcrisCorrection(debut, fin, nouveau, nullptr, plusieurs, insertion, saisie);
}

void ZoneDeTexte::RemplaceIntervalleTexteHote(int debut, int fin, UniChaine const &nouveau,
                                              UniChaine const *texteHote, bool plusieurs, int insertion)
{
    EcrisCorrection(debut, fin, nouveau, texteHote, plusieurs, insertion, false);
}

void ZoneDeTexte::DebuteEcrituresGroupees() { ecrituresGroupees = true; }

void ZoneDeTexte::TermineEcrituresGroupees()
{
    ecrituresGroupees = false;
    AcheveEcritures();
}

bool ZoneDeTexte::PeutNoter(int fin, UniChaine const *texteHote, bool saisie) const
{
    if (!ecrituresGroupees || saisie || texteHote != nullptr)
        return false;
    // Attributes move with the text: the one pass makes plain text only.
    if (!texteInterne.Attributs().empty() || !texteExterne.Attributs().empty())
        return false;
    return ecrituresNotees.empty() || fin <= ecrituresNotees.back().debutInterne;
}

void ZoneDeTexte::FaisEcrituresNotees() const
{
    // Noted last first: the text is rebuilt from its start, each noted range
    // in turn taking its new text.
    auto const refais = [this](nbk::ChaineN const &ancien, bool externe, int ecart) {
        std::u16string_view const v = ancien.Prete();
        nbk::ChaineN nouveau;
        nouveau.Reserve(static_cast<std::size_t>(static_cast<int64_t>(v.size()) + ecart));
        std::size_t curseur = 0;
        for (auto e = ecrituresNotees.rbegin(); e != ecrituresNotees.rend(); ++e) {
            auto const debut = static_cast<std::size_t>(externe ? e->debutExterne : e->debutInterne);
            nouveau.AjouteFin(v.substr(curseur, debut - curseur));
            nouveau.AjouteFin(externe ? e->texteExterne : e->texteInterne);
            curseur = static_cast<std::size_t>(externe ? e->finExterne : e->finInterne);
        }
        nouveau.AjouteFin(v.substr(curseur));
        return nouveau;
    };
    nbk::ChaineN externe = refais(texteExterne.Chaine(), true, ecartExterneNote);
    nbk::ChaineN interne = refais(texteInterne.Chaine(), false, ecartInterneNote);
    texteExterne = TexteZone(externe);
    texteInterne = TexteZone(interne);
    ecrituresNotees.clear();
    ecartExterneNote = 0;
    ecartInterneNote = 0;
}

void ZoneDeTexte::EcrisCorrection(int debut, int fin, UniChaine const &nouveau, UniChaine const *texteHote,
                                  bool plusieurs, int insertion, bool saisie)
{
    // A correction noted behind the others sees both texts as they will be once
    // the noted ones are made: lengths through the gaps, and it reads only text
    // before the first noted range, which they leave.
    bool const noter = PeutNoter(fin, texteHote, saisie);
    if (!noter)
        AcheveEcritures();
    int const longueurInterne = static_cast<int>(texteInterne.Longueur()) + ecartInterneNote;

    // A range the record cannot place in its own text cannot be written back in
    // step with the host.
    if (!zone || debut < 0 || fin < debut || fin > longueurInterne)
        throw ExceptionDecalage(plusieurs);

    // The new text takes the attributes of the text it replaces (of the character
    // before an insertion).
    unsigned int attributs = 0;
    if (longueurInterne > 0) {
        int position = (debut == fin && debut > 0) ? debut - 1 : debut;
        position = std::min(position, longueurInterne - 1);
        attributs = texteInterne.AttributsAPosition(static_cast<TexteZone::P>(position), nullptr, nullptr);
    }
    TexteZone const nouveauAttribue(T(nouveau), attributs);
    auto const sorteInsertion = (insertion == 1 || insertion == 2) ? static_cast<nbk::MapPos::Insertion>(insertion)
                                                                   : nbk::MapPos::InsertionParDefaut;
    SuiteMapFiltres::Remplacement const interne{IntervalleZone{debut, fin}, nouveauAttribue, sorteInsertion};
    SuiteMapFiltres::Remplacement externe = interne;
    try {
        if (filtres)
            externe = filtres->Mappeur().RemplacementInterneAExterne(interne);
    } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
        throw ExceptionDecalage(plusieurs);
    } catch (nbk::exceptions::IndexHorsBorne const &) {
        throw ExceptionDecalage(plusieurs);
    }
    int const h = externe.intervalle.debut;
    int const g = externe.intervalle.fin;
    int const longueurExterne = static_cast<int>(texteExterne.Longueur()) + ecartExterneNote;
    if (h < 0 || g < h || g > longueurExterne)
        throw ExceptionDecalage(plusieurs);
    UniChaine const texteExterneNouveau = texteHote ? *texteHote : T(externe.texte.Chaine());

    // The context the host must still hold for the edit to land where the
    // corrector saw it.
    int const m = (proprietaire && proprietaire->DonneAgent())
                      ? proprietaire->DonneAgent()->DonneLgMinPropositionComparaison()
                      : kLgMinComparaisonZone;
    int debutContexte = h;
    int finContexte = g;
    if (g - h < m) {
        debutContexte = std::max(0, g - m);
        finContexte = std::min(h + m, longueurExterne);
    }
    // A context that reaches a noted range reads it as made.
    if (noter && !ecrituresNotees.empty() && finContexte > ecrituresNotees.back().debutExterne)
        FaisEcrituresNotees();
    UniChaine texteContexte;
    if (debutContexte >= 0 && debutContexte < finContexte && finContexte <= longueurExterne)
        texteContexte = T(texteExterne.Chaine().SousChaine(static_cast<std::size_t>(debutContexte),
                                                           static_cast<std::size_t>(finContexte - debutContexte)));

    if (saisie) {
        if (!zone->AppliqueCorrection(h, g, texteExterneNouveau.Longueur(), texteContexte, debutContexte,
                                      finContexte, plusieurs))
            throw ExceptionDecalage(plusieurs);
        return;
    }
    if (!zone->CorrigeAvecContexte(h, g, texteExterneNouveau, texteContexte, debutContexte, finContexte, plusieurs))
        throw ExceptionDecalage(plusieurs);

    bool const avecMaps = filtres && !filtres->Mappeur().DonneMaps().empty();
    try {
        if (texteHote) {
            // The external side takes the host's text, and the internal side its
            // conversion, so that the maps stay in step with both texts.
            SuiteMapFiltres::Remplacement const hote{IntervalleZone{h, g}, TexteZone(T(*texteHote), attributs),
                                                     sorteInsertion};
            SuiteMapFiltres::Remplacement const versInterne =
                avecMaps ? filtres->Mappeur().Remplace2CotesSelonPosExternes(hote) : hote;
            int const a = versInterne.intervalle.debut;
            int const b = versInterne.intervalle.fin;
            if (a < 0 || b < a || b > longueurInterne)
                throw ExceptionDecalage(plusieurs);
            texteExterne.Remplace(static_cast<TexteZone::P>(h), static_cast<TexteZone::P>(g - h), hote.texte);
            texteInterne.Remplace(static_cast<TexteZone::P>(a), static_cast<TexteZone::P>(b - a), versInterne.texte);
            finIntervalle += static_cast<int>(versInterne.texte.Longueur()) - (b - a);
        } else {
            if (avecMaps)
                filtres->Mappeur().Remplace2CotesSelonPosInternes(interne);
            // The maps follow each edit; only the texts wait.
            int const ecartInterne = static_cast<int>(nouveauAttribue.Longueur()) - (fin - debut);
            if (noter && externe.texte.Attributs().empty() && nouveauAttribue.Attributs().empty()) {
                ecrituresNotees.push_back(
                    EcritureNotee{h, g, externe.texte.Chaine(), debut, fin, nouveauAttribue.Chaine()});
                ecartExterneNote += static_cast<int>(externe.texte.Longueur()) - (g - h);
                ecartInterneNote += ecartInterne;
                finIntervalle =
                    std::clamp(finIntervalle + ecartInterne, debutIntervalle, longueurInterne + ecartInterne);
                return;
            }
            AcheveEcritures();
            texteExterne.Remplace(static_cast<TexteZone::P>(h), static_cast<TexteZone::P>(g - h), externe.texte);
            texteInterne.Remplace(static_cast<TexteZone::P>(debut), static_cast<TexteZone::P>(fin - debut),
                                  nouveauAttribue);
            finIntervalle += static_cast<int>(nouveauAttribue.Longueur()) - (fin - debut);
        }
    } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
        throw ExceptionDecalage(plusieurs);
    } catch (nbk::exceptions::IndexHorsBorne const &) {
        throw ExceptionDecalage(plusieurs);
    }
    finIntervalle = std::clamp(finIntervalle, debutIntervalle, LongueurInterne());
}
