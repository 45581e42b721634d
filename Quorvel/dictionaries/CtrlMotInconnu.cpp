#include "Quorvel/dictionaries/CtrlMotInconnu.h"

#include <string>
#include <vector>

#include <boost/locale/format.hpp>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/TypesOuvrages.h"
#include "libparlance/persodicts/DicoPerso.h"

namespace {

// A whole decimal integer; none for anything else.
std::optional<int> Entier(std::optional<UniChaine> const &valeur)
{
    if (!valeur)
        return std::nullopt;
    std::string const s = to_string(*valeur);
    try {
        std::size_t lu = 0;
        long const v = std::stol(s, &lu);
        if (lu != s.size() || v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<int>(v);
    } catch (std::exception const &) {
        return std::nullopt;
    }
}

} // namespace

CtrlMotInconnuObserver::~CtrlMotInconnuObserver() = default;

CtrlMotInconnu::CtrlMotInconnu(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
}

CtrlMotInconnu::~CtrlMotInconnu()
{
    *vivant = false;
    observateur.reset();
    generateur.reset();
}

UniChaine CtrlMotInconnu::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlMotInconnu::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    return contexte ? InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageResultats, nombre, false, langue)
                    : UniChaine();
}

UniChaine CtrlMotInconnu::DonneTitrePage(UniChaine const &, bool)
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (contexte == nullptr)
        return UniChaine();
    if (rechercheEclair) {
        if (generateur) {
            InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
            return InterfaceRovavo::DonneTitreMotInconnu(*contexte, generateur->Cardinalitay(),
                                                         kTitrePressePapierAvecNombre,
                                                         mot ? mot->DonneLangue() : eLangue::Invalide);
        }
        return InterfaceRovavo::DonneTitreMotInconnu(*contexte, 0, kTitrePressePapier, langueAffichage);
    }
    if (!generateur || generateur->EstSlmtMotInconnu())
        return UniChaine(TraduisPourApplication("Mot inconnu"));
    return InterfaceRovavo::DonneTitreMotInconnu(*contexte, generateur->Cardinalitay(), kTitreMultimotsAvecNombre,
                                                 langueAffichage);
}

int CtrlMotInconnu::DonneGenreOuvrage() const { return 1; }

bool CtrlMotInconnu::EstDisponible() const
{
    if (motExclu || motsProches)
        return false;
    return !generateur || generateur->EstSlmtMotInconnu();
}

int CtrlMotInconnu::DonneGenreTemporaire() const { return 1; }

QorvDefs::eTypeDictionnaire CtrlMotInconnu::DonneTypeOuvrage() const { return QorvDefs::kDicoMotInconnu; }

void CtrlMotInconnu::Notifie()
{
    if (observateur)
        observateur->MotInconnuMisAJour(this);
}

void CtrlMotInconnu::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte)
{
    RemplaceMot(mot);
    motExclu = mot != nullptr && (mot->DonneTypeMot() == 2 || (mot->MasqueFormat() & 0x200) != 0);
    nbResultats = 0;
    texteSaisi = texte;
    MarqueARafraichir();
    motsProches = false;
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    Notifie();
}

bool CtrlMotInconnu::RafraichisSiNecessaire()
{
    if (!aRafraichir)
        return false;
    generateur.reset();
    InterfaceRovavo_OptionRecherche options{};
    options.RechercheEclair = demandeRechercheEclair;
    options.TousLesResultats = motsProches;
    options.Langue = eLangue::Invalide;
    InterfaceRovavoImpl::OptionsAffichage optionsGenerateur;
    optionsGenerateur[UniChaine(u"kOptionMultiMotsTri")] = optionTri;
    optionsGenerateur[UniChaine(u"kOptionMultiMotsOrdreTri")] = optionOrdreTri;
    InterfaceRovavoImpl::OptionsAffichage optionsAffichage;
    Prefs *const prefs = Prefs::Instance();
    masquerApercu = prefs != nullptr && prefs->DonneMasquerApercusRecherche();
    if (masquerApercu)
        optionsAffichage[UniChaine(u"kOptionAffichageRAMasquerApercu")] = UniChaine(u"1");
    if (interface) {
        unsigned const masque = 1u << static_cast<unsigned>(langueAffichage);
        generateur.reset(interface->DonneGenerateurMultiMots(texteSaisi, options, optionsGenerateur, masque,
                                                             optionsAffichage, nullptr));
    }
    rechercheEclair = generateur && generateur->EstRechercheEclair();
    demandeRechercheEclair = false;
    if (generateur) {
        if (auto *impl = dynamic_cast<XMLGenerateurMultiMotsImpl *>(generateur.get())) {
            InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
            impl->ProvientDeMotInconnu(mot != nullptr && (mot->MasqueFormat() & 0x4) != 0 && EstDisponible());
            impl->MetsVarianteContenu(varianteContenu);
        }
        contenu = generateur->DonneXML();
        nbResultats = generateur->Cardinalitay();
    } else {
        nbResultats = 1;
    }
    Notifie();
    EffaceMarqueARafraichir();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

UniChaine CtrlMotInconnu::DonneDonneesEtat() { return contenu; }

EtatAbstrait *CtrlMotInconnu::CreeEtat()
{
    auto *etat = new EtatMotInconnu;
    etat->TypeDictionnaire = QorvDefs::kDicoMotInconnu;
    etat->Chaines[0] = texteSaisi;
    etat->Chaines[1] = contenu;
    etat->OptionRecherche.RechercheEclair = rechercheEclair;
    etat->OptionRecherche.TousLesResultats = motsProches;
    etat->OptionRecherche.ChangementLangue = true;
    if (InterfaceRovavo_MotResultat const *const mot = DonneMotResultat())
        etat->MetsMasqueEtTypeMot(mot->MasqueFormat(), static_cast<int32_t>(mot->DonneTypeMot()));
    return etat;
}

void CtrlMotInconnu::RetablisEtat(EtatAbstrait const *etat)
{
    if (auto const *inconnu = dynamic_cast<EtatMotInconnu const *>(etat)) {
        demandeRechercheEclair = inconnu->OptionRecherche.RechercheEclair;
        rechercheEclair = inconnu->OptionRecherche.RechercheEclair;
        if (!inconnu->Chaines[0].EstVide()) {
            texteSaisi = inconnu->Chaines[0];
            contenu = inconnu->Chaines[1];
        }
    }
    generateur.reset();
    nbResultats = 0;
    MarqueARafraichir();
    motsProches = etat != nullptr && etat->OptionRecherche.TousLesResultats;
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

void CtrlMotInconnu::ChangeLangueMotInconnu(eLangue langue)
{
    if (langue == langueAffichage)
        return;
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> const courant(CreeEtat(), [](EtatAbstrait *e) {
        if (e)
            e->Libere();
    });
    auto *etat = new EtatAbstrait;
    etat->ChaineCourante = courant->ChaineCourante.EstVide() ? texteSaisi : courant->ChaineCourante;
    etat->TypeDictionnaire = courant->TypeDictionnaire;
    etat->OptionRecherche.ChangementLangue = true;
    etat->OptionRecherche.Langue = langue;
    etat->OptionRecherche.TousLesResultats = motsProches;
    if (Appli *const appli = Appli::Instance())
        appli->AfficheEtatDictionnaires(etat, false);
    etat->Libere();
}

bool CtrlMotInconnu::ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres)
{
    switch (action) {
    case kActionExecuterJavaScript:
    case kActionJavaScriptMajDynamique: {
        std::optional<ParametresLien> const lusOuRien = LisParametresScriptPage(action, parametres);
        if (!lusOuRien)
            return false;
        ParametresLien const &lus = *lusOuRien;
        if (lus.find("actionJavaScript") == lus.end() || !generateur)
            return false;
        UniChaine const reponse = generateur->DonneJavaScript(lus);
        // The page's receiver takes the answer as one string literal: quotes,
        // backslashes and line breaks of the engine's text cannot end it.
        UniChaine const script(QStringLiteral("QuorvelMultiMots.recoisReponse(%1);")
                                   .arg(OutilsAfficheurHtml::LitteralJavaScript(QString(reponse))));
        std::weak_ptr<bool> const temoin = vivant;
        if (nbk::FileOperations *const file = nbk::FileOperations::Principale())
            file->LanceBlocOperation([this, temoin, script] {
                std::shared_ptr<bool> const encore = temoin.lock();
                if (encore && *encore && proprietaire)
                    proprietaire->ExecuteJavaScript(this, script);
            });
        return true;
    }
    case kActionChangeLangue: {
        std::optional<int> const langue = Entier(TrouveValeurParametreDeLien(parametres, std::string("langue")));
        if (!langue)
            return false;
        if (*langue == 1 || *langue == 2)
            ChangeLangueMotInconnu(static_cast<eLangue>(*langue));
        return true;
    }
    case kActionApercu: {
        std::optional<UniChaine> const masquer = TrouveValeurParametreDeLien(parametres, std::string("masquer"));
        if (!masquer)
            return false;
        masquerApercu = *masquer == UniChaine(u"true");
        if (Prefs *const prefs = Prefs::Instance()) {
            prefs->MetsMasquerApercusRecherche(masquerApercu);
            prefs->SauvegardeSection(UniChaine(u"preferences"));
        }
        return true;
    }
    case kActionAjouterAuDicoPerso: {
        std::optional<UniChaine> const chaine = TrouveValeurParametreDeLien(parametres, std::string("chaine"));
        std::optional<int> const langue = Entier(TrouveValeurParametreDeLien(parametres, std::string("langue")));
        if (!chaine || !langue)
            return false;
        if (Appli *const appli = Appli::Instance())
            appli->AjouteMotsDansDicoPerso({rdico::MotPourAjoutDuCorrecteur(*chaine, static_cast<eLangue>(*langue), nullptr)});
        return true;
    }
    default: return CtrlDictionnaires::ExecuterActionQorvdico(action, parametres);
    }
}

void CtrlMotInconnu::PrepareContenu() {}

void CtrlMotInconnu::ChercheVedette(UniChaine const &, InterfaceRovavo_MotResultat const *, int) {}

void CtrlMotInconnu::MetsObservateur(std::unique_ptr<CtrlMotInconnuObserver> nouveau)
{
    observateur = std::move(nouveau);
    Notifie();
}

UniChaine CtrlMotInconnu::DonneTexteEntreGuillemets() const
{
    std::string const modele = TraduisPourApplication("« {1} »");
    try {
        return UniChaine((boost::locale::format(modele) % to_string(texteSaisi)).str(std::locale::classic()),
                         UniChaine::kCodageUTF8);
    } catch (std::exception const &) {
        return texteSaisi;
    }
}

UniChaine CtrlMotInconnu::DonneHTMLPrecisions()
{
    return generateur ? generateur->DonneHTMLPrecisions() : UniChaine();
}
