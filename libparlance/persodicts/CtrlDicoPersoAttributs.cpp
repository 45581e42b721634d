// The controller's attributes of one dictionary (boolean, string and numeric)
// and the change of a dictionary's identifier, with the personal alert rules
// that point at its words following them.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"

// ---- Boolean attributes ----

bool CtrlDicoPerso::AInfoAttributDicoPerso(nbk::ChaineN const &identifiant, typInfoAttribut attribut) const
{
    _typInfoDicoPerso const *info = InfoDicoPersoPourNo(identifiant);
    bool const dicoPerso = info != nullptr && info->dico;
    switch (attribut) {
    case AttributActif:
        return contexte.DonneGestionnaireRechercheDico().EstActif(identifiant);
    case AttributLectureSeule:
        // Where words may not be added, every dictionary is read only.
        return contexte.DonnePrefs().OnPermetAjoutDicoPers() && dicoPerso ? info->lectureSeule : true;
    case AttributEstGlossaire:
        return EstIdentGlossaire(identifiant);
    case AttributEstDicoPerso:
        return EstIdentDicoPerso(identifiant);
    case AttributPremierAffichage:
        return dicoPerso && info->premierAffichage;
    case AttributAlerteMotsModifies:
        return dicoPerso && info->dico->AUneAlerteMotsModifiesApresChgmtVersion();
    }
    return false;
}

bool CtrlDicoPerso::MetsInfoAttributDicoPerso(nbk::ChaineN const &identifiant, typInfoAttribut attribut, bool valeur)
{
    _typInfoDicoPerso *info = InfoDicoPersoPourNo(identifiant);
    bool const dicoPerso = info != nullptr && info->dico;
    switch (attribut) {
    case AttributActif: {
        rdico::GestionnaireRechercheDico &gestionnaire = contexte.DonneGestionnaireRechercheDico();
        if (!gestionnaire.Existe(identifiant) || gestionnaire.EstActif(identifiant) == valeur)
            return false;
        gestionnaire.MetsEstActif(identifiant, valeur);
        MetsEtatDico(identifiant, valeur ? kReanalyseTout : kExamineEntrees);
        return true;
    }
    case AttributLectureSeule:
        if (!dicoPerso || info->lectureSeule == valeur)
            return false;
        info->lectureSeule = valeur;
        // A file opened without the right to write stays read only.
        info->dico->MetsLectureSeule(valeur || info->fichierProtege);
        return true;
    case AttributPremierAffichage:
        if (!dicoPerso || info->premierAffichage == valeur)
            return false;
        info->premierAffichage = valeur;
        return true;
    case AttributAlerteMotsModifies:
        // The alert can be silenced, never raised by hand.
        if (!dicoPerso || valeur)
            return false;
        info->dico->TaireAlerteMotsModifiesApresChgmtVersion();
        return true;
    case AttributEstGlossaire:
    case AttributEstDicoPerso:
        break;
    }
    return false;
}

CtrlDicoPerso::typInfoAttribut CtrlDicoPerso::DonneInfoAttributDicoPerso(nbk::ChaineN const &identifiant) const
{
    for (typInfoAttribut attribut : {AttributActif, AttributLectureSeule, AttributEstGlossaire, AttributEstDicoPerso})
        if (AInfoAttributDicoPerso(identifiant, attribut))
            return attribut;
    return AttributEstDicoPerso;
}

// ---- String and numeric attributes ----

UniChaine CtrlDicoPerso::AttributChainePourDicoPerso(nbk::ChaineN const &identifiant,
                                                      typInfoChaineAttribut attribut) const
{
    if (attribut != AttributNom && attribut != AttributCompagnie)
        return kUniChaineNulle;
    if (rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(identifiant))
        return UniChaine((attribut == AttributNom ? dico->Nom() : dico->Compagnie()).Prete());
    if (rdico::RechercheDicoGlossaire const *glossaire = GlossairePourNo(identifiant))
        return UniChaine(
            (attribut == AttributNom ? glossaire->DonneNom() : glossaire->DonneComplementNom()).Prete());
    return kUniChaineNulle;
}

UniChaine CtrlDicoPerso::AttributChainePourDicoPerso(UniChemin const &chemin, typInfoChaineAttribut attribut) const
{
    nbk::ChaineN ident;
    if (DicoPersoEstOuvert(chemin, &ident))
        return AttributChainePourDicoPerso(ident, attribut);
    if (attribut == AttributNom)
        return DonneAttributNom(contexte, chemin);
    if (attribut != AttributCompagnie)
        return kUniChaineNulle;
    // A scratch store, read only and never registered: reading an attribute
    // neither rewrites the file nor lets the corrector see its words.
    rdico::RechercheDicoPerso lecteur(contexte, DonneCreationDicoPerso());
    lecteur.MetsLectureSeule(true);
    if (!lecteur.Ouvre(chemin, UniChemin(), nullptr, false))
        return UniChaine();
    return UniChaine(lecteur.Compagnie().Prete());
}

bool CtrlDicoPerso::MetsAttributChainePourDicoPerso(nbk::ChaineN const &identifiant, typInfoChaineAttribut attribut,
                                                    UniChaine const &valeur, bool sansEnregistrer)
{
    rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(identifiant);
    if (dico == nullptr)
        return false;
    nbk::ChaineN const texte(valeur);
    switch (attribut) {
    case AttributNom:
        dico->MetsNom(texte, sansEnregistrer);
        return true;
    case AttributCompagnie:
        dico->MetsCompagnie(texte, sansEnregistrer);
        return true;
    }
    return false;
}

int64_t CtrlDicoPerso::AttributNombrePourDicoPerso(nbk::ChaineN const &identifiant,
                                                    typInfoNombreAttribut attribut) const
{
    if (attribut != AttributNombreDeMots)
        return 0;
    if (rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(identifiant))
        return static_cast<int64_t>(dico->NombreDeMots());
    if (rdico::RechercheDicoGlossaire const *glossaire = GlossairePourNo(identifiant))
        return static_cast<int64_t>(glossaire->DonneNombreDeMots());
    return 0;
}

uint64_t CtrlDicoPerso::DonneGenerationMotsDicoPerso(nbk::ChaineN const &identifiant) const
{
    rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(identifiant);
    return dico != nullptr ? dico->DonneGenerationMots() : 0;
}

UniChaine CtrlDicoPerso::DonneAttributNom(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> const &entree)
{
    return rdico::RechercheDicoPerso::DonneAttributNom(contexte, entree);
}

// ---- New identifiers ----

namespace {

// A rule whose trigger or correction is a word of the dictionary that changes
// identifier, and the numbers of those words.
struct RegleADeplacer {
    std::shared_ptr<AlertePerso> regle;
    int32_t noDeclencheur = 0;
    int32_t noCorrection = 0;
};

// The word number when the word result is a word of that dictionary, else 0.
int32_t NoMotDuDico(std::unique_ptr<InterfaceRovavo_MotResultat> const &mot, nbk::ChaineN const &ident)
{
    if (!mot || !mot->VientDeDicoPerso() || !(mot->IdentDico() == ident))
        return 0;
    return mot->NoMot();
}

// The word result of word noMot of the dictionary, owned by the caller; null
// when the dictionary has no such word or no lexical interface makes results.
std::unique_ptr<InterfaceRovavo_MotResultat> MotResultatPourNoMot(ContextePerso const &contexte,
                                                                  InterfaceRovavo *rovavo, nbk::ChaineN const &ident,
                                                                  int32_t noMot)
{
    if (rovavo == nullptr)
        return nullptr;
    std::shared_ptr<rdico::InfoFormeDico> const forme =
        contexte.DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(noMot, ident, UniChaine(), -1, 0);
    if (!forme)
        return nullptr;
    return std::unique_ptr<InterfaceRovavo_MotResultat>(rovavo->CreeMotResultatPourForme(forme, 0, forme->Forme()));
}

} // namespace

nbk::ChaineN CtrlDicoPerso::ModifierUUID(nbk::ChaineN const &identifiantDonne,
                                         std::vector<nbk::ChaineN> listesAlertes, nbk::ChaineN &,
                                         std::optional<nbk::ChaineN> const &nouvelIdent,
                                         std::vector<nbk::ChaineN> *enregistrees)
{
    // A copy: the caller may pass the identifier the store itself holds.
    nbk::ChaineN const identifiant = identifiantDonne;
    rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(identifiant);
    // No store to change: the identifier stays what it was.
    if (dico == nullptr)
        return identifiant;

    InterfaceRovavo *rovavo = PreteInterfaceRovavo();
    std::vector<RegleADeplacer> regles;
    std::vector<std::shared_ptr<DicoAlertesPerso>> listes;
    for (std::shared_ptr<DicoAlertesPerso> const &liste : contexte.DonneAlertesPerso().DonneDicos()) {
        if (!liste || std::find(listesAlertes.begin(), listesAlertes.end(), liste->DonneIdentifiant()) ==
                          listesAlertes.end())
            continue;
        bool touchee = false;
        for (std::shared_ptr<AlertePerso> const &regle : liste->DonneAlertes()) {
            if (!regle)
                continue;
            RegleADeplacer r{regle, NoMotDuDico(regle->DonneMotDeclencheur(rovavo), identifiant),
                             NoMotDuDico(regle->DonneMotCorrection(rovavo), identifiant)};
            if (r.noDeclencheur == 0 && r.noCorrection == 0)
                continue;
            regles.push_back(std::move(r));
            touchee = true;
        }
        if (touchee)
            listes.push_back(liste);
    }

    bool const ecrit = nouvelIdent ? dico->ModifierUUID(*nouvelIdent) : dico->ModifierUUID();
    if (!ecrit)
        return identifiant;
    nbk::ChaineN const nouveau = dico->Ident();
    for (auto &[ident, info] : dicosOuverts)
        if (info.dico.get() == dico) {
            ident = nouveau;
            break;
        }
    for (DicoPrefUtilisateur &document : documentsACharger)
        if (document.identifiant == identifiant) {
            document.identifiant = nouveau;
            break;
        }
    SignaleChangementDicos();

    for (RegleADeplacer const &r : regles)
        if (r.noDeclencheur != 0) {
            auto const mot = MotResultatPourNoMot(contexte, rovavo, nouveau, r.noDeclencheur);
            r.regle->MetsDeclencheur(mot.get(), nbk::ChaineN(), 1);
        }
    for (RegleADeplacer const &r : regles)
        if (r.noCorrection != 0) {
            auto const mot = MotResultatPourNoMot(contexte, rovavo, nouveau, r.noCorrection);
            r.regle->MetsCorrection(mot.get(), nbk::ChaineN());
        }
    for (std::shared_ptr<DicoAlertesPerso> const &liste : listes)
        if (liste->EcrisLeDico() && enregistrees != nullptr)
            enregistrees->push_back(liste->DonneIdentifiant());
    return nouveau;
}

bool CtrlDicoPerso::ModifierUUID(UniChemin const &chemin, nbk::ChaineN &message) const
{
    rdico::RechercheDicoPerso dico(contexte, DonneCreationDicoPerso());
    if (!dico.Ouvre(chemin, UniChemin(), &message, true))
        return false;
    return dico.ModifierUUID(&message);
}
