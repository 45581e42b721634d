#include "Quorvel/dictionaries/CtrlDefinitionsLocutions.h"

#include <list>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/IdentificationMots.h"

namespace {

std::optional<UniChaine> Parametre(ParametresLien const &parametres, char const *nom)
{
    return TrouveValeurParametreDeLien(parametres, std::string(nom));
}

bool ModuleVisuelDisponible(ContextePerso const *contexte)
{
    visuel::DonneesVisuelFormatQuorvel const *const donnees = visuel::DonneesVisuelFormatQuorvel::PreteInstance();
    return donnees != nullptr && contexte != nullptr && donnees->UtilisableAvecPrefs(contexte->DonnePrefs());
}

bool EstVarianteSansTitre(XMLGenerateurOuvrage::VarianteContenu const &v)
{
    return v == XMLGenerateurOuvrage::VarianteDiaporama() || v == XMLGenerateurOuvrage::VarianteDevinerMot() ||
           v == XMLGenerateurOuvrage::VarianteDevinerMotPatrimoine();
}

} // namespace

CtrlDefinitionsLocutions::CtrlDefinitionsLocutions(IFenOuvrages *proprietaire, int typeContenu)
    : CtrlDictionnaires(proprietaire), typeContenu(typeContenu)
{
    typeOuvrageMoteur = kOuvrageDefinitions;
}

CtrlDefinitionsLocutions::~CtrlDefinitionsLocutions()
{
    *vivant = false;
}

UniChaine CtrlDefinitionsLocutions::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlDefinitionsLocutions::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageDefinitions, nombre, accesControle, langue);
}

UniChaine CtrlDefinitionsLocutions::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    int type = typeContenu;
    int nombre = 0;
    UniChaine texte;
    if (vedette.EstVide()) {
        if (type == 17 && generateur && generateur->DonneNbVedettesDansLoc() > 0 &&
            generateur->DonneNbVedettesDansDef() == 0)
            type = 4;
        nombre = type == 1 ? nbDefinitions : type == 4 ? nbLocutions : nbResultats;
        texte = DonneListeFormesHtml(gras);
    } else {
        texte = vedette;
        nombre = type == 17 ? 1 : -1;
    }
    if (EstVarianteSansTitre(varianteContenu))
        return texte;
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    UniChaine titre = generateur ? generateur->DonneTitreXMLEntete() : UniChaine();
    if (titre.EstVide()) {
        if (ContextePerso const *const contexte = DonneContextePerso())
            titre = InterfaceRovavo::DonneTitreOuvrage(*contexte, type == 4 ? kOuvrageLocutions : kOuvrageDefinitions,
                                                       nombre, accesControle, texte, langueAffichage, false);
    }
    return titre;
}

int CtrlDefinitionsLocutions::DonneGenreOuvrage() const
{
    return auxiliaire != 0 ? 1 : 0;
}

QorvDefs::eTypeDictionnaire CtrlDefinitionsLocutions::DonneTypeOuvrage() const
{
    return static_cast<QorvDefs::eTypeDictionnaire>(typeContenu);
}

int CtrlDefinitionsLocutions::DonneNoSelection() const
{
    return nbResultats;
}

bool CtrlDefinitionsLocutions::RafraichisSiNecessaire()
{
    if (!EstARafraichir())
        return false;
    if (generateur) {
        generateur->MetsPossedeModuleVisuel(ModuleVisuelDisponible(DonneContextePerso()));
        generateur->MetsVarianteContenu(varianteContenu);
        if (!fragmentLocution.EstVide())
            generateur->MetsLocutionASurlignerAvecFragmentEncoday(fragmentLocution);
        else if (!texteLocution.EstVide())
            generateur->MetsLocutionASurligner(texteLocution);
        if (interface)
            interface->CompleteGenerateurDef(DonneMotResultat(), true, generateur.get());
        int const mode = ModeAffichage();
        if (typeContenu == 1)
            contenu = generateur->DonneHTMLDef(mode);
        else if (typeContenu == 4)
            contenu = generateur->DonneHTMLLoc(mode);
        else
            contenu = generateur->DonneHTMLDefEtLoc(mode);
    } else {
        contenu = UniChaine();
    }
    EffaceMarqueARafraichir();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

void CtrlDefinitionsLocutions::PrepareContenu()
{
    generateur.reset();
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (mot && interface) {
        PreferencesOuvrage prefsOuvrage;
        PreferencesDefinition prefsDefinition;
        interface->MetsPrefsOuvrageConseillees(mot, prefsOuvrage);
        interface->MetsPrefsDefinitionConseillees(mot, prefsDefinition);
        if (auxiliaire != 0) {
            uint32_t ajout = 0;
            if (!varianteContenu.EstVide() && varianteContenu != XMLGenerateurOuvrage::VariantePhylactere())
                ajout |= 0x2;
            if (varianteContenu.EstVide())
                ajout |= 0x400;
            prefsDefinition = PreferencesDefinition(prefsDefinition.DonneValeur() | ajout);
        }
        std::unique_ptr<XMLGenerateurDefinitions> brut(
            interface->DonneGenerateurDef(mot, auxiliaire == 0, true, prefsOuvrage, prefsDefinition));
        if (auto *const propre = dynamic_cast<XMLGenerateurDefinitionsImpl *>(brut.get())) {
            static_cast<void>(brut.release());
            generateur.reset(propre);
        }
    }
    CalculeNbResultats();
}

void CtrlDefinitionsLocutions::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    RemplaceMot(mot);
    texteLocution = UniChaine();
    nbDefinitions = -1;
    nbLocutions = -1;
    nbResultats = -1;
    if (auxiliaire == 0 && proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    MarqueARafraichir();
    PrepareContenu();
}

void CtrlDefinitionsLocutions::ChercheVedette(UniChaine const &vedette, InterfaceRovavo_MotResultat const *, int langue)
{
    if (!interface)
        return;
    UniChaine texte = vedette;
    InterfaceRovavo::NettoieVedette(texte);
    // A word that holds an apostrophe and is itself in the dictionary
    // ("aujourd'hui") is searched whole; an elided word ("l'amour") by what
    // follows its first apostrophe.
    if (!interface->MotEstConnu(texte, nullptr)) {
        std::u16string const &t = texte.Texte();
        std::size_t const apostrophe = t.find(u'\'');
        if (apostrophe != std::u16string::npos)
            texte = UniChaine(t.substr(apostrophe + 1));
    }
    eLangue const langueRecherche = static_cast<eLangue>(langue != 0 ? langue : static_cast<int>(langueAffichage));
    InterfaceRovavo::OptionProposition options =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, langueRecherche,
                                                                   texte);
    unsigned const masque = 1u << (static_cast<unsigned>(langueRecherche) % 32u);
    std::list<InterfaceRovavo_MotResultat *> liste;
    int premier = 0;
    int classe = 0;
    interface->DonneListeMotsProches(texte, liste, &premier, &classe, false, false, false, true, true, true, masque,
                                     options.options);
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> possedes;
    for (InterfaceRovavo_MotResultat *m : liste)
        possedes.emplace_back(m);
    if (!possedes.empty())
        PrendsMot(possedes.front().get(), UniChaine());
}

uint16_t CtrlDefinitionsLocutions::DonneInfoResume() const
{
    if (typeContenu != 4)
        return 0;
    PrefsLingPub const *const prefs = DonnePrefs();
    bool const fautives = prefs != nullptr && prefs->AfficheLocutionFautive();
    return fautives ? 16 : 32;
}

void CtrlDefinitionsLocutions::MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                                             UniChaine const &fragment, int valeur)
{
    motLocution.reset(mot ? mot->Clone() : nullptr);
    mots.assign(1, texte);
    texteLocution = texte;
    fragmentLocution = fragment;
    langueListe = valeur;
    MarqueARafraichir();
}

InterfaceRovavo_MotResultat const *CtrlDefinitionsLocutions::DonneMotResultatSelectionne() const
{
    return motLocution.get();
}

UniChaine CtrlDefinitionsLocutions::DonneDonneesEtat()
{
    return contenu;
}

UniChaine CtrlDefinitionsLocutions::DonneContenuTexte()
{
    return generateur ? generateur->DonneHTMLDefEtLoc(ModeAffichage()) : UniChaine();
}

UniChaine CtrlDefinitionsLocutions::DonneListeFormesHtml(bool gras)
{
    if (!DonneMotResultat())
        return CtrlDictionnaires::DonneListeFormesHtml(gras);
    if (!generateur)
        return UniChaine();
    UniChaine ligne;
    UniChaine const formes = generateur->DonneFormeCanonique();
    if (!formes.EstVide())
        ligne = gras ? UniChaine(u"<b>") + formes + UniChaine(u"</b>") : formes + UniChaine(u" ");
    UniChaine const categorie = generateur->DonneCategorieAbreg();
    if (!categorie.EstVide()) {
        ligne += UniChaine(u", ");
        ligne += categorie;
    }
    return ligne;
}

void CtrlDefinitionsLocutions::MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu const &variante)
{
    if (variante == varianteContenu)
        return;
    varianteContenu = variante;
    MarqueARafraichir();
    generateur.reset();
    RafraichisSiNecessaire();
}

EtatAbstrait *CtrlDefinitionsLocutions::CreeEtat()
{
    auto *const etat = new EtatDefinitionsLocutions();
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

void CtrlDefinitionsLocutions::RetablisEtat(EtatAbstrait const *etat)
{
    if (auto const *const def = dynamic_cast<EtatDefinitionsLocutions const *>(etat)) {
        if (generateur && interface && !def->FragmentsMotsASurligner.empty()) {
            std::list<InterfaceRovavo_MotResultat *> mots;
            for (UniChaine const &fragment : def->FragmentsMotsASurligner)
                if (InterfaceRovavo_MotResultat *const m =
                        interface->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false))
                    mots.push_back(m);
            generateur->MetsPositionsASurligner(def->PositionsASurligner);
            generateur->MetsVedettesASurligner(interface.get(), mots);
            for (InterfaceRovavo_MotResultat *m : mots)
                delete m;
        }
        if (typeContenu == 4 || typeContenu == 17)
            MetsListeMots(nullptr, def->Chaines[0], def->Chaines[1], 0);
    }
    MarqueARafraichir();
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

void CtrlDefinitionsLocutions::OuvreOuvrage(int typeOuvrage, UniChaine const &mot,
                                            InterfaceRovavo_MotResultat const *motResultat)
{
    if (auxiliaire != 0 && motResultat && (typeOuvrage == 0 || typeOuvrage == 1 || typeOuvrage == 17)) {
        PrendsMot(motResultat, UniChaine());
        RafraichisSiNecessaire();
        return;
    }
    auto *const etat = new EtatAbstrait();
    if (motResultat) {
        etat->FragmentEncoday = motResultat->DonneFragmentEncoday(false);
        etat->IdFlexion = motResultat->DonneClePrimaire(kClePrimaireFormeFlechie);
    }
    etat->ChaineCourante = mot;
    etat->TypeDictionnaire = typeOuvrage;
    PtrEtat const porteur(etat);
    if (Appli *const appli = Appli::Instance())
        appli->AfficheEtatDictionnaires(etat, false);
    EffaceMarqueARafraichir();
}

EtatAbstrait *CtrlDefinitionsLocutions::CreeEtatPourLien(ParametresLien const &parametres)
{
    auto *const etat = new EtatDefinitionsLocutions();
    etat->TypeDictionnaire = 17;
    if (std::optional<UniChaine> const fragment = Parametre(parametres, "fragment")) {
        UniChaine surlignage;
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            interface && !fragment->EstVide()
                ? interface->MotResultatAvecFragmentEncoday(*fragment, &surlignage, false, false)
                : nullptr);
        if (mot) {
            etat->FragmentEncoday = *fragment;
            etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
            etat->ChaineMot = mot->ChaineMot();
            if (!surlignage.EstVide())
                etat->Chaines[0] = surlignage;
            else if (std::optional<UniChaine> const s = Parametre(parametres, "surligner"))
                etat->Chaines[0] = *s;
        }
    } else if (std::optional<UniChaine> const traduction = Parametre(parametres, "chaineTraduction");
               traduction && Parametre(parametres, "langue")) {
        UniChaine const langueTexte = *Parametre(parametres, "langue");
        eLangue const langue = langueTexte == UniChaine(u"en")   ? eLangue::Anglais
                               : langueTexte == UniChaine(u"fr") ? eLangue::Francais
                                                                 : eLangue{};
        UniChaine const texte = traduction->DonneChaineDesechappeePourcent(UniChaine());
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> resultats;
        if (ContextePerso const *const contexte = DonneContextePerso()) {
            try {
                libparlance::IdentifieMotsDansContextePourRechercheMultimot(*contexte, texte, langue, resultats);
            } catch (...) {
                resultats.clear();
            }
        }
        if (!resultats.empty() && resultats.front()) {
            etat->FragmentEncoday = resultats.front()->DonneFragmentEncoday(false);
            etat->IdFlexion = resultats.front()->DonneClePrimaire(kClePrimaireFormeFlechie);
            etat->ChaineMot = resultats.front()->ChaineMot();
        }
    } else if (std::optional<UniChaine> const mot = Parametre(parametres, "mot")) {
        etat->ChaineCourante = *mot;
        etat->OptionRecherche = InterfaceRovavo_OptionRecherche();
        std::optional<UniChaine> const tous = Parametre(parametres, "tousLesResultats");
        etat->OptionRecherche.TousLesResultats = tous && *tous == UniChaine(u"vrai");
        if (std::optional<UniChaine> const langue = Parametre(parametres, "langue"))
            etat->OptionRecherche.Langue = *langue == UniChaine(u"fr") ? eLangue::Francais : eLangue::Anglais;
    }
    return etat;
}

bool CtrlDefinitionsLocutions::ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres)
{
    switch (action) {
    case kActionChangementContenu: {
        if (auxiliaire == 0)
            return false;
        std::optional<UniChaine> const principal = Parametre(parametres, "afficheurPrincipal");
        if (principal && *principal == UniChaine(u"vrai"))
            return false;
        int const type = DonneTypeOuvragePourLien(parametres);
        if (type != 0 && type != 1 && type != 4 && type != 17)
            return false;
        std::optional<UniChaine> const fragment = Parametre(parametres, "fragment");
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(fragment ? MotResultatPourFragment(*fragment) : nullptr);
        if (!mot)
            return false;
        PrendsMot(mot.get(), UniChaine());
        RafraichisSiNecessaire();
        return true;
    }
    case kActionMotCliquay: {
        if (auxiliaire == 0)
            return CtrlDictionnaires::ExecuterActionQorvdico(action, parametres);
        std::optional<UniChaine> const mot = Parametre(parametres, "mot");
        std::optional<UniChaine> const langue = Parametre(parametres, "langue");
        if (!mot || !langue)
            return false;
        ChercheVedette(*mot, nullptr, static_cast<int>(NomLangue::LanguePourCodeISO(*langue)));
        RafraichisSiNecessaire();
        return true;
    }
    case kActionPhylactere:
        TraiteLienPhylactere(parametres);
        return false;
    case kActionJavaScriptMajDynamique: {
        ContextePerso const *const contexte = DonneContextePerso();
        UniChaine const script =
            contexte ? libparlance::DonneJavaScriptMiseAJourDynamique(*contexte, parametres) : UniChaine();
        // Run later on the GUI thread, never inside the action; the block
        // finds the controller gone when it was destroyed meanwhile.
        std::weak_ptr<bool> const temoin = vivant;
        nbk::FileOperations *const file = nbk::FileOperations::Principale();
        if (file) {
            file->LanceBlocOperation([this, temoin, script] {
                std::shared_ptr<bool> const encore = temoin.lock();
                if (encore && *encore && proprietaire)
                    proprietaire->ExecuteJavaScript(this, script);
            });
        }
        return true;
    }
    default:
        return CtrlDictionnaires::ExecuterActionQorvdico(action, parametres);
    }
}

void CtrlDefinitionsLocutions::TraiteLienPhylactere(ParametresLien const &parametres)
{
    XMLGenerateurOuvrage::InfoLienPhylactere info = XMLGenerateurOuvrage::DonneInfoLienPhylactere(parametres);
    // The link information read from the parameters alone carries no
    // fragment (the generators fill it): the fragment is then the one the
    // link names.
    if (info.FragmentEncodayMotEncoday().EstVide())
        info.MetsFragmentEncodayMotEncoday(XMLGenerateurOuvrage::TrouveFragmentEncoday(parametres, info.TypeContenu()));
    MetsAuxiliaire(1);
    varianteContenu = XMLGenerateurOuvrage::VariantePhylactere();
    fragmentsBulle = UniChaine();
    if (info.APlusieursFragmentsEncodays()) {
        fragmentsBulle = info.FragmentEncodayMotEncoday();
        MarqueARafraichir();
        typeContenu = 1;
        return;
    }
    if (!interface || info.FragmentEncodayMotEncoday().EstVide())
        return;
    UniChaine surlignage;
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        interface->MotResultatAvecFragmentEncoday(info.FragmentEncodayMotEncoday(), &surlignage, false, false));
    if (!mot)
        return;
    langueAffichage = mot->DonneLangue();
    PrendsMot(mot.get(), UniChaine());
    if (surlignage.EstVide()) {
        typeContenu = 1;
    } else {
        typeContenu = 4;
        MetsListeMots(nullptr, surlignage, UniChaine(), 0);
    }
    if (generateur && !info.NoMotsSurlignes().empty()) {
        std::list<InterfaceRovavo_MotResultat *> mots;
        for (int32_t no : info.NoMotsSurlignes())
            if (InterfaceRovavo_MotResultat *const m = interface->DonneMotResultatPourNoMot(no, mot->DonneLangue(),
                                                                                           false, true))
                mots.push_back(m);
        generateur->MetsVedettesASurligner(interface.get(), mots);
        for (InterfaceRovavo_MotResultat *m : mots)
            delete m;
    }
    if (generateur && (!info.NoDefsSurlignes().empty() || !info.NoSensSurlignes().empty())) {
        std::set<XMLGenerateurDefinitions::_typPositionSurlignement> positions;
        for (int32_t no : info.NoDefsSurlignes())
            positions.insert({1, -1, no, false});
        for (int32_t no : info.NoSensSurlignes())
            positions.insert({3, -1, no, false});
        generateur->MetsPositionsASurligner(positions);
    }
}

void CtrlDefinitionsLocutions::CalculeNbResultats()
{
    if (generateur) {
        nbDefinitions = generateur->DonneNbDef(typeContenu == 17);
        nbLocutions = generateur->DonneNbDefLocEtProv();
        nbResultats = typeContenu == 1 ? nbDefinitions : typeContenu == 4 ? nbLocutions : nbDefinitions + nbLocutions;
        accesControle = generateur->AContenuSansCensure();
    } else if (!fragmentsBulle.EstVide()) {
        nbResultats = 1;
    } else {
        nbDefinitions = 0;
        nbLocutions = 0;
        nbResultats = 0;
        accesControle = false;
    }
}

UniChaine CtrlDefinitionsLocutions::DonneHTMLPrecisions()
{
    if (auxiliaire == 0 && typeContenu == 17 && generateur) {
        if (interface)
            interface->CompleteGenerateurDef(DonneMotResultat(), true, generateur.get());
        return generateur->DonneHTMLPrecisions();
    }
    return resume;
}

int CtrlDefinitionsLocutions::DonneNbVedettes() const
{
    if (!generateur)
        return 0;
    if (typeContenu == 1)
        return generateur->DonneNbVedettesDansDef();
    if (typeContenu == 4)
        return generateur->DonneNbVedettesDansLoc();
    return generateur->DonneNbVedettesDansDef() + generateur->DonneNbVedettesDansLoc();
}

void CtrlDefinitionsLocutions::PrendsLocution(InterfaceRovavo_MotResultat const *mot, UniChaine const &locution,
                                              InterfaceRovavo_MotResultat const *motLocutionDonne)
{
    if (auxiliaire == 0)
        return;
    motCourant.reset();
    generateur.reset();
    if (!locution.EstVide() && mot && interface) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const copie(mot->Clone());
        generateur.reset(interface->DonneGenerateurDefLocution(copie.get(), locution, motLocutionDonne, true));
        if (generateur && locution.Texte().find(u' ') != std::u16string::npos)
            generateur->MetsLocutionASurligner(locution);
    }
    CalculeNbResultats();
    RemplaceMot(motLocutionDonne);
    MarqueARafraichir();
}
