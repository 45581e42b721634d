#include "Quorvel/dictionaries/CtrlHistorique.h"

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

CtrlHistorique::CtrlHistorique(IFenOuvrages *proprietaire) : CtrlDictionnaires(proprietaire)
{
    typeOuvrageMoteur = kOuvrageHistorique;
}

CtrlHistorique::~CtrlHistorique() = default;

UniChaine CtrlHistorique::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlHistorique::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageHistorique, nombre, false, langue);
}

UniChaine CtrlHistorique::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    int nombre = -1;
    UniChaine texte = vedette;
    if (vedette.EstVide()) {
        nombre = DonneNoSelection();
        texte = DonneListeFormesHtml(gras);
    }
    if (varianteContenu == XMLGenerateurOuvrage::VarianteDiaporama())
        return texte;
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return texte;
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageHistorique, nombre, EstAccesControle(), texte,
                                              langueAffichage, false);
}

UniChaine CtrlHistorique::DonneTitreOuvrage(UniChaine const &vedette, eLangue langue)
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageHistorique, 1, false, vedette, langue, false);
}

QorvDefs::eTypeDictionnaire CtrlHistorique::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoHistoire;
}

XMLGenerateurHistorique *CtrlHistorique::NouveauGenerateur() const
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot || !interface)
        return nullptr;
    PreferencesOuvrage prefsOuvrage;
    interface->MetsPrefsOuvrageConseillees(mot, prefsOuvrage);
    return interface->DonneHistorique(mot, prefsOuvrage, PreferencesDefinition());
}

bool CtrlHistorique::RafraichisSiNecessaire()
{
    if (!EstARafraichir())
        return false;
    generateur.reset(NouveauGenerateur());
    auto *const propre = dynamic_cast<XMLGenerateurHistoriqueImpl *>(generateur.get());
    if (propre) {
        propre->MetsVarianteContenu(varianteContenu);
        contenu = propre->DonneHTML();
    } else {
        contenu = UniChaine();
    }
    EffaceMarqueARafraichir();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

void CtrlHistorique::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    nbResultats = 0;
    if (mot) {
        motCourant.reset(mot->Clone());
        generateur.reset();
        if (proprietaire)
            proprietaire->PrepareNouvelleRequete(this);
        std::unique_ptr<XMLGenerateurHistorique> const essai(NouveauGenerateur());
        auto *const propre = dynamic_cast<XMLGenerateurHistoriqueImpl *>(essai.get());
        nbResultats = propre ? static_cast<int32_t>(propre->DonneNbHistorique()) : 0;
        accesControle = propre ? propre->AContenuSansCensure() : false;
    } else if (motCourant) {
        motCourant->Vide();
    }
    MarqueARafraichir();
}

void CtrlHistorique::PrepareContenu() {}

void CtrlHistorique::ChercheVedette(UniChaine const &, InterfaceRovavo_MotResultat const *, int) {}

UniChaine CtrlHistorique::DonneDonneesEtat()
{
    return contenu;
}

EtatAbstrait *CtrlHistorique::CreeEtat()
{
    auto *const etat = new EtatHistorique();
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}
