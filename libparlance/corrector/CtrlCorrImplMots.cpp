// The corrector controller's words prism, unknown words, dictionary identifiers
// and repetitions over the whole text.

#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "libcorekit/foundation/EnsembleHache.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/results/ResAnalyse.h"

// The words already reported by the words prism since the last reset.
struct AccumulationPrismeMots {
    nbk::EnsembleHache<MotPourPrismeMotsImpl> mots{113, 0.8f};
};

void LibereAccumulationPrismeMots::operator()(AccumulationPrismeMots *accumulation) const
{
    delete accumulation;
}

namespace {

// The unknown-words tables of every controller share one mutex: the module's
// analysers may memorise words from any worker while an owner reads them.
std::mutex &MutexMotsInconnus()
{
    static std::mutex mutex;
    return mutex;
}

// The accumulation is made on first use by the workers; one mutex guards its
// creation, its insertions and its reset.
std::mutex &MutexPrismeMots()
{
    static std::mutex mutex;
    return mutex;
}

// The words prism's bound of a word when its language makes none of its own
// (the modules' lexicons make none): the word's text, as the words panel and
// the detections list show it, over its length. The readers of the prism's
// words need that text: the free search narrows the words by it. The bound is
// the caller's, never placed in an arena; a copy into one keeps the span only.
class BornePrismeMot final : public BornePrisme {
public:
    explicit BornePrismeMot(nbk::ChaineN texte_)
        : BornePrisme(0, static_cast<int32_t>(texte_.Longueur()), IdPrisme(ePrismeMots), 1), texte(std::move(texte_))
    {
    }
    nbk::ChaineN DonneInfoSuppl() const override { return texte; }

private:
    nbk::ChaineN texte;
};

} // namespace

bool CtrlCorrImpl::NoteMotPrismeMots(MotPourPrismeMotsImpl const *mot)
{
    if (mot == nullptr)
        return true;
    std::lock_guard<std::mutex> verrou(MutexPrismeMots());
    if (!d->accumulationPrismeMots)
        d->accumulationPrismeMots.reset(new AccumulationPrismeMots());
    return d->accumulationPrismeMots->mots.Ajoute(*mot);
}

void CtrlCorrImpl::RazAccumulationPrismeMots()
{
    // The results offer an alert once per word through the same kind of record
    // (AjouteMotAlerte): a new accumulation starts it again too.
    VideMotsAlertes();
    std::lock_guard<std::mutex> verrou(MutexPrismeMots());
    // Emptied in place: the storage stays for the next analysis.
    if (d->accumulationPrismeMots)
        d->accumulationPrismeMots->mots.Vide();
}

void CtrlCorrImpl::MemoriseMotInconnu(int32_t numero, nbk::ChaineN const &mot)
{
    std::lock_guard<std::mutex> verrou(MutexMotsInconnus());
    // The first text of a number stays.
    if (!d->motsInconnus.Contient(numero))
        d->motsInconnus.Insere(numero, mot);
}

nbk::ChaineN CtrlCorrImpl::DonneTexteMotInconnu(int32_t numero) const
{
    std::lock_guard<std::mutex> verrou(MutexMotsInconnus());
    nbk::ChaineN const *texte = d->motsInconnus.DonneValeur(numero);
    return texte != nullptr ? *texte : nbk::ChaineN();
}

nbk::ChaineN CtrlCorrImpl::TexteMotInconnuOuVide(int32_t numero)
{
    std::lock_guard<std::mutex> verrou(MutexMotsInconnus());
    return d->motsInconnus.TrouveOuInsere(numero);
}

char16_t const *CtrlCorrImpl::DonneIdentDicoPersistant(nbk::ChaineN const &identDico)
{
    // The main dictionaries' constants live as long as the library: their own
    // characters are the persistent identifiers.
    if (identDico == rdico::kIdentDicoQuorvelFR)
        return rdico::kIdentDicoQuorvelFR.PreteUniCString();
    if (identDico == rdico::kIdentDicoQuorvelAN)
        return rdico::kIdentDicoQuorvelAN.PreteUniCString();
    nbk::StVerrouilleDMutex verrou(&d->mutexIdentsDico);
    auto [position, nouveau] = d->identsDico.try_emplace(identDico, nullptr);
    // A key of the map never moves: the pointer into it stays valid.
    if (nouveau)
        position->second = position->first.PreteUniCString();
    return position->second;
}

BornePrisme *CtrlCorrImpl::CreeBornePrismePourMot(MotPourPrismeMots const &mot)
{
    auto const *impl = dynamic_cast<MotPourPrismeMotsImpl const *>(&mot);
    if (impl == nullptr || !d->rovavo)
        return nullptr;
    InterfaceRovavo *langue = d->rovavo->DonneInterfaceRovavoPourLangue(impl->Langue());
    if (langue == nullptr)
        return nullptr;
    if (impl->EstMotInconnu()) {
        nbk::ChaineN texte = TexteMotInconnuOuVide(impl->NoMot());
        if (BornePrisme *borne = langue->CreeBornePrismePourTexte(texte, static_cast<int32_t>(impl->CategGrossiere())))
            return borne;
        return new BornePrismeMot(std::move(texte));
    }
    std::shared_ptr<rdico::InfoFormeDico> const forme =
        contexte.DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(
            impl->NoMot(), impl->DonneIdentDico(), UniChaine(), -1, 0);
    if (!forme)
        return nullptr;
    if (BornePrisme *borne = d->rovavo->CreeBornePrismePourForme(*forme, 0, nbk::kChaineNNulle))
        return borne;
    // Without a bound of the language's own, the word's text is that of its
    // word result, which the lists show: an empty text means no word here.
    auto *langueImpl = dynamic_cast<InterfaceRovavoImpl *>(langue);
    if (langueImpl == nullptr)
        return nullptr;
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(
        langueImpl->CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle));
    if (!resultat)
        return nullptr;
    UniChaine const texteMot = resultat->ChaineMot();
    if (texteMot.EstVide())
        return nullptr;
    return new BornePrismeMot(nbk::ChaineN(std::u16string_view(texteMot.Texte())));
}

InterfaceRovavo_MotResultat *CtrlCorrImpl::DonneMotResultatPourMotPrisme(MotPourPrismeMots const *mot)
{
    auto const *impl = dynamic_cast<MotPourPrismeMotsImpl const *>(mot);
    if (impl == nullptr || impl->EstInvalide() || !d->rovavo)
        return nullptr;
    auto *langue = dynamic_cast<InterfaceRovavoImpl *>(d->rovavo->DonneInterfaceRovavoPourLangue(impl->Langue()));
    if (langue == nullptr)
        return nullptr;
    if (impl->EstMotInconnu()) {
        nbk::ChaineN const texte = TexteMotInconnuOuVide(impl->NoMot());
        return texte.EstVide() ? nullptr
                               : langue->DonneMotAvecChaineEtCategEntroposageExterne(UniChaine(texte), UniChaine(),
                                                                                      impl->Langue());
    }
    std::shared_ptr<rdico::InfoFormeDico> const forme =
        contexte.DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(
            impl->NoMot(), impl->DonneIdentDico(), UniChaine(), -1, 0);
    return forme ? langue->CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle) : nullptr;
}

std::vector<std::pair<Phrase const *, std::unique_ptr<DetectPrisme>>> CtrlCorrImpl::CalculeRepetitionsGlobalement()
{
    std::vector<std::pair<Phrase const *, std::unique_ptr<DetectPrisme>>> sortie;
    correcteur::incremental::AlgorithmeRepetitionIncremental *repetitions = d->conteneur.algorithmeRepetitions;
    if (repetitions == nullptr)
        return sortie;
    using Regroupement = correcteur::incremental::RegroupementsRepetitions;
    using Iterateur = correcteur::incremental::IterateurInfoMotsTexte;
    std::set<Iterateur> occurrences;

    // The standing handlers hear of changed groups only; created and removed
    // ones feed the set for the time of the computation.
    Regroupement::Callback const creation = repetitions->callbackCreationGroupe;
    Regroupement::Callback const suppression = repetitions->callbackSuppressionGroupe;
    Regroupement::Callback const modification = repetitions->callbackModificationGroupe;
    struct Restauration {
        Regroupement &r;
        Regroupement::Callback creation, suppression, modification;
        ~Restauration()
        {
            r.callbackCreationGroupe = creation;
            r.callbackSuppressionGroupe = suppression;
            r.callbackModificationGroupe = modification;
        }
    } restauration{*repetitions, creation, suppression, modification};
    repetitions->callbackCreationGroupe = [&occurrences](auto const &, Regroupement::IterateurAssociation debut,
                                                         Regroupement::IterateurAssociation fin) {
        for (auto it = debut; it != fin; ++it)
            occurrences.insert(it->second.position);
    };
    repetitions->callbackSuppressionGroupe = [&occurrences](auto const &, Regroupement::IterateurAssociation debut,
                                                            Regroupement::IterateurAssociation fin) {
        for (auto it = debut; it != fin; ++it)
            occurrences.erase(it->second.position);
    };
    repetitions->callbackModificationGroupe = modification;
    repetitions->CalculGlobal();

    for (Iterateur const &occurrence : occurrences) {
        correcteur::incremental::IterateurPhrases const &phrase = occurrence.DonneIterateurPhrases();
        if (!phrase.EstValide())
            continue;
        ResAnalyse const *analyse = phrase.DonneDonneesPhrase().analyse.get();
        if (analyse == nullptr)
            continue;
        int premier = 0;
        int dernier = 0;
        analyse->TrouveEtendueJetonMot(occurrence.DonneNoJeton(), premier, dernier);
        sortie.emplace_back(analyse->DonnePhrase(),
                            std::make_unique<BornePrisme>(premier, dernier + 1, IdPrisme(ePrismeMotsRepetes), 0));
    }
    return sortie;
}
