// The controller's side of the detections list: the roots, section titles,
// language groups and readability rows it creates on demand and owns, the check
// states of the prisms and the texts the section titles ask of it.

#include <algorithm>

#include <QRegularExpression>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/TextesFiltres.h"
#include "libparlance/readers/DicoDiacro.h"

namespace {

// Every other language, including the eLangue::Invalide passed when a parent row is wanted, makes
// DonneNoeudPrisme return the section itself rather than a language group.
bool EstLangueDeGroupe(eLangue langue) { return langue == eLangue::Francais || langue == eLangue::Anglais; }

} // namespace

// Returns the row already made for the prism or creates it, creating the parent's row first by
// calling itself. New rows go into noeudsPrismes or noeudsLangues, which is how DetruisNoeuds
// later finds them to delete. The result is null for a null or invalid prism and for one that is
// neither a principal nor directly below its principal, so callers have to test it.
ElementLDDParent *CtrlCorrecteur::DonneNoeudPrisme(Filtre const *prisme, eLangue langueNoeud)
{
    if (prisme == nullptr || !prisme->EstValide())
        return nullptr;
    // Merged language and typography: every typography sub-prism shares one section.
    if (langueEtTypoFusionnees && prisme->DonneParent() == Prisme::FiltreCorrTypo())
        prisme = Prisme::FiltreTypoTypographie();
    Filtre const *principal = prisme->DonneFiltrePrincipal();
    if (principal == nullptr)
        return nullptr;

    ElementLDDParent *noeud = nullptr;
    auto const trouve = noeudsPrismes.find(prisme->DonneId());
    if (trouve != noeudsPrismes.end()) {
        noeud = trouve->second;
    } else if (principal == prisme) {
        auto *racine = new ElementLDDRacine(this, prisme);
        // Registered before the recursive call below, so a look-up of the same prism during that
        // call finds this row instead of making a second one.
        noeudsPrismes.emplace(prisme->DonneId(), racine);
        // A style root can itself hang under another prism's row, so being a root here does not
        // mean having no parent. The test against the prism itself stops an endless recursion when
        // a prism is its own parent.
        if (prisme->EstFiltreDeStyle() && prisme->DonneParent() != nullptr && prisme->DonneParent() != prisme)
            if (ElementLDDParent *noeudParent = DonneNoeudPrisme(prisme->DonneParent(), eLangue::Invalide))
                noeudParent->AjouteEnfant(racine);
        noeud = racine;
    } else if (prisme->DonneParent() == principal) {
        Filtre const *parentPrisme = principal;
        // With correction type 3, a section of a correction prism goes under the row of the
        // combined language and typography prism instead of its own principal. This is decided
        // only when the row is created: a row found in the map keeps the parent it has.
        if (DonneTypeCorrectionCourant() == 3 && parentPrisme->ModeCorrection() &&
            Prisme::FiltreCorrLangueEtTypographie() != nullptr)
            parentPrisme = Prisme::FiltreCorrLangueEtTypographie();
        ElementLDDParent *noeudParent = DonneNoeudPrisme(parentPrisme, eLangue::Invalide);
        auto *section = new ElementLDDTitreDeSection(this, prisme);
        noeudsPrismes.emplace(prisme->DonneId(), section);
        // The truncation follows the prism chosen as parent just above, after any replacement, and
        // not the section's own prism.
        if (parentPrisme->TronqueDetections())
            section->MetsModeTroncage(ElementLDDParent::kTronque);
        if (noeudParent != nullptr)
            noeudParent->AjouteEnfant(section);
        noeud = section;
    } else {
        // Prisms below a section have no row of their own.
        return nullptr;
    }
    // The readability rows are made once, along with the first row for the readability prism. They
    // are kept in members of their own, outside noeudsPrismes, so DetruisNoeuds has to collect
    // them separately.
    if (trouve == noeudsPrismes.end() && prisme == Prisme::FiltreStyleLisibilite() &&
        sectionIndicesLisibilite == nullptr && Prisme::FiltreIndicesDeLisibilite() != nullptr) {
        sectionIndicesLisibilite = new ElementLDDTitreDeSection(this, Prisme::FiltreIndicesDeLisibilite());
        noeud->AjouteEnfant(sectionIndicesLisibilite);
        for (int indice = 0; indice < ElementLDDIndiceLisibilite::kNbIndices; ++indice) {
            lignesIndicesLisibilite.push_back(new ElementLDDIndiceLisibilite(this, indice));
            sectionIndicesLisibilite->AjouteEnfant(lignesIndicesLisibilite.back());
        }
    }

    // Language groups exist only inside sections: a root is returned as it is, whatever language
    // was asked for.
    if (principal == prisme || !EstLangueDeGroupe(langueNoeud))
        return noeud;
    // The key pairs the creation number of the section's row with the language, which gives each
    // section at most one group per language.
    std::pair<uint64_t, int32_t> const cle(noeud->DonneNumeroCreation(), static_cast<int32_t>(langueNoeud));
    auto const groupe = noeudsLangues.find(cle);
    if (groupe != noeudsLangues.end())
        return groupe->second;
    auto *regroupement = new ElementLDDRegroupementLangue(langueNoeud);
    noeudsLangues.emplace(cle, regroupement);
    // The group in the controller's own language gets rank 0. The others get their enum value plus
    // one, so a language whose value is 0 cannot tie with it.
    regroupement->MetsRangTri(langueNoeud == langue ? 0 : static_cast<int>(langueNoeud) + 1);
    // A group starts truncated as soon as its section truncates at all, even if the section is
    // unfolded at that moment.
    regroupement->MetsModeTroncage(noeud->DonneModeTroncage() != ElementLDDParent::kSansTroncage
                                       ? ElementLDDParent::kTronque
                                       : ElementLDDParent::kSansTroncage);
    noeud->AjouteEnfant(regroupement);
    return regroupement;
}

// Reading a state also records it: the first request for an id inserts its default, 1 for a
// setting or a section with a check box and 0 for anything else, including an id with no prism.
// The reference gives direct access to the stored value, which MetsEtatCochePrisme uses to write.
uint8_t &CtrlCorrecteur::DonneEtatCochePrisme(IdPrisme id)
{
    auto trouve = etatsCochePrismes.find(id);
    if (trouve != etatsCochePrismes.end())
        return trouve->second;
    Filtre const *prisme = FiltrePourId(id);
    bool const coche = prisme != nullptr && (prisme->EstReglage() || prisme->EstSectionAvecCaseACocher());
    return etatsCochePrismes.emplace(id, coche ? 1 : 0).first->second;
}

void CtrlCorrecteur::MetsEtatCochePrisme(IdPrisme id, bool coche)
{
    DonneEtatCochePrisme(id) = coche ? 1 : 0;
    // The remembered answers of MontreFiltre depend on the check states, so one change makes them
    // all out of date.
    if (montreFiltreMemorise != nullptr)
        montreFiltreMemorise->clear();
}

bool CtrlCorrecteur::MontreFiltre(Filtre const *prisme)
{
    if (prisme == nullptr || !prisme->EstValide())
        return false;
    if (montreFiltreMemorise != nullptr) {
        auto const trouve = montreFiltreMemorise->find(prisme);
        if (trouve != montreFiltreMemorise->end())
            return trouve->second;
        // The memo is set aside during the inner call so that the call takes the plain path below
        // and works out the answer. With the memo still in place, it would miss again and call
        // itself without end. The pointer is put back before the answer is stored.
        std::unordered_map<Filtre const *, bool> *const memo = montreFiltreMemorise;
        montreFiltreMemorise = nullptr;
        bool const montre = MontreFiltre(prisme);
        montreFiltreMemorise = memo;
        memo->emplace(prisme, montre);
        return montre;
    }
    if (contextePerso != nullptr && !prisme->FiltreEtAncetresActifs(*contextePerso))
        return false;
    // The check state counts only for sections that have a check box. A prism without one is shown
    // even though its default state is 0.
    return !prisme->EstSectionAvecCaseACocher() || DonneEtatCochePrisme(prisme->DonneId()) != 0;
}

bool CtrlCorrecteur::PrismeCourantAffichePourcentage() const
{
    // The principal prism decides, so a selected section answers as its root does. Without a
    // current prism the answer is false.
    Filtre const *principal = prismeCourant != nullptr ? prismeCourant->DonneFiltrePrincipal() : nullptr;
    return principal != nullptr && principal->AffichePourcentage();
}

UniChaine CtrlCorrecteur::DonneTextePourcentage(Filtre const *prisme, int nombre) const
{
    // One rule for the list and the panels.
    UniChaine texte;
    DonnePourcentageNombre(texte, prisme, nombre);
    return texte;
}

UniChaine CtrlCorrecteur::DonneTexteIndiceLisibilite(int indice)
{
    if (indice < 0 || indice >= ElementLDDIndiceLisibilite::kNbIndices)
        return {};
    // The indices are calculated only when a row first asks for its text, then kept until the flag
    // is set again. Without ctrlCorr the flag stays set, so a later call can still do the
    // calculation.
    if (indicesLisibiliteACalculer && ctrlCorr != nullptr) {
        indicesLisibilite.clear();
        ctrlCorr->CalculeIndicesDeLisibilite(indicesLisibilite);
        indicesLisibiliteACalculer = false;
    }
    // The list can be shorter than kNbIndices, for instance while nothing has been calculated; the
    // row then gets an empty text.
    if (static_cast<size_t>(indice) >= indicesLisibilite.size())
        return {};
    DLocale const locale = contextePerso != nullptr ? contextePerso->DonneLocale() : DonneLocaleApplication();
    return UniChaine::DonneNombreFormatay(locale, indicesLisibilite[static_cast<size_t>(indice)], 1, false);
}

void CtrlCorrecteur::RecalculeEtRechoisitPrisme(bool)
{
    // The sections' counts depend on the check states: every tree is counted
    // again when it is next read.
    for (auto const &[id, noeud] : noeudsPrismes)
        if (noeud->DonneParent() == nullptr)
            noeud->InvalideTout();
    // A list that is not up to date is not refreshed here, though its rows have been invalidated
    // all the same.
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
}

void CtrlCorrecteur::BasculeTroncage(ElementLDDParent *parent)
{
    if (parent == nullptr)
        return;
    // Only the truncated and unfolded modes swap. A parent in kSansTroncage matches neither branch
    // and keeps its mode.
    if (parent->DonneModeTroncage() == ElementLDDParent::kTronque)
        parent->MetsModeTroncage(ElementLDDParent::kDeploye);
    else if (parent->DonneModeTroncage() == ElementLDDParent::kDeploye)
        parent->MetsModeTroncage(ElementLDDParent::kTronque);
}

void CtrlCorrecteur::DetruisNoeuds()
{
    // Any order is safe: a deleted child leaves its (living) parent, a deleted
    // parent leaves its children detached. The maps are emptied first so that
    // no look-up during the teardown finds a deleted row.
    noeudCourant = nullptr;
    // Every row is gathered here before the first one is deleted. The check states and group
    // states are not touched, so they outlive the rows and apply again to the ones created next.
    std::vector<ElementLDD *> lignes;
    for (auto const &[id, noeud] : noeudsPrismes)
        lignes.push_back(noeud);
    for (auto const &[cle, groupe] : noeudsLangues)
        lignes.push_back(groupe);
    for (ElementLDDIndiceLisibilite *ligne : lignesIndicesLisibilite)
        lignes.push_back(ligne);
    if (sectionIndicesLisibilite != nullptr)
        lignes.push_back(sectionIndicesLisibilite);
    // A group map may hold null entries, which are skipped. The map is emptied at once, its rows
    // now being held by the vector alone.
    auto const prendsGroupes = [&lignes](GroupesDetections &groupes) {
        for (auto const &[cle, groupe] : groupes)
            if (groupe != nullptr)
                lignes.push_back(groupe);
        groupes.clear();
    };
    prendsGroupes(groupesDetectionsCorrection);
    prendsGroupes(groupesDetectionsAutres);
    for (auto &[code, groupes] : groupesDetectionsEtymo)
        prendsGroupes(groupes);
    groupesDetectionsEtymo.clear();
    for (auto const &[code, noeud] : noeudsLanguesEtymo)
        lignes.push_back(noeud);
    noeudsLanguesEtymo.clear();
    // Each entry is the list of all rows whose words share a hash, so whole lists are appended.
    for (auto const &[hache, memes] : noeudsMots)
        lignes.insert(lignes.end(), memes.begin(), memes.end());
    noeudsMots.clear();
    for (auto const &[jeu, ligne] : jeuxDeVariantes)
        lignes.push_back(ligne);
    jeuxDeVariantes.clear();
    lignes.insert(lignes.end(), lignesVariantes.begin(), lignesVariantes.end());
    lignesVariantes.clear();
    // This memo was read from the first child of the style row, so it is dropped with the rows and
    // DonneSousPrismeStyle chooses again.
    sousPrismeStyle = nullptr;
    noeudsPrismes.clear();
    noeudsLangues.clear();
    lignesIndicesLisibilite.clear();
    sectionIndicesLisibilite = nullptr;
    for (ElementLDD *ligne : lignes)
        delete ligne;
}

// Finds the row a detection is listed under, creating it if needed: a prism, section or language
// row first, then a finer row per word or per origin for the words and etymology prisms. Null
// means the detection has no prism or no row could be found for it.
ElementLDDParent *CtrlCorrecteur::DonneNoeudDetection(Detection const &detection)
{
    Filtre const *prisme = detection.DonneFiltre();
    if (prisme == nullptr)
        return nullptr;
    Filtre const *principal = prisme->DonneFiltrePrincipal();
    // Outside correction, a principal that does not sort its filters by section gathers the
    // detections of all its sub-prisms directly under itself.
    if (principal != nullptr && !principal->EstFiltreDeCorrection() && !principal->ModeFiltresParSection())
        prisme = principal;
    ElementLDDParent *noeud = DonneNoeudPrisme(prisme, detection.DonneLangue());
    // A prism below a section has no row of its own: its detections are listed
    // under the section that holds it, never left out of the list.
    while (noeud == nullptr && prisme != principal && prisme->DonneParent() != nullptr &&
           prisme->DonneParent() != prisme) {
        // For a prism X under section S under principal P, the first request gives null because X
        // is not directly below P; one step up, S gives its row. The climb stops at the principal
        // or at a prism that is its own parent.
        prisme = prisme->DonneParent();
        noeud = DonneNoeudPrisme(prisme, detection.DonneLangue());
    }
    if (noeud == nullptr)
        return nullptr;
    if (prisme == Prisme::FiltreMots()) {
        if (auto const *mots = dynamic_cast<DetectionPrismeMots const *>(&detection))
            return DonneNoeudMot(noeud, *mots->DonneMotPrismeMots());
        return noeud;
    }
    if (prisme == Prisme::FiltreEtymologie()) {
        auto const *etymo = dynamic_cast<DetectionEtymo const *>(&detection);
        if (etymo == nullptr)
            return noeud;
        // The reference is to the map's slot, which starts null and is filled below. Origins are
        // keyed by their code alone, so later detections with that code join the row where it was
        // first attached, whatever their own language.
        NoeudLangueEtymo *&origine = noeudsLanguesEtymo[etymo->DonneCodeOrigine()];
        if (origine == nullptr) {
            origine = new NoeudLangueEtymo(this, Prisme::FiltreEtymologie(), 0, etymo->DonneCodeOrigine());
            noeud->AjouteEnfant(origine);
        }
        return origine;
    }
    return noeud;
}

NoeudPrismeMots *CtrlCorrecteur::DonneNoeudMot(ElementLDDParent *noeud, sMotPourPrismeMots const &mot)
{
    if (noeud == nullptr)
        return nullptr;
    std::vector<NoeudPrismeMots *> &memes = noeudsMots[mot.hash()];
    // Different words can share a hash, so the word itself is compared. The parent is compared
    // too: the same word under the French and the English group has two rows.
    for (NoeudPrismeMots *candidat : memes)
        if (candidat->DonneParent() == noeud && *candidat->DonneMotPrismeMots() == mot)
            return candidat;
    auto *nouveau = new NoeudPrismeMots(this, Prisme::FiltreMots(), 0, mot);
    memes.push_back(nouveau);
    noeud->AjouteEnfant(nouveau);
    return nouveau;
}

UniChaine CtrlCorrecteur::DonneNomLangueEtymo(uint16_t code)
{
    // The name is looked up once per code and kept. A name left empty, as when contextePerso is
    // null, is looked up again at the next call.
    UniChaine &nom = nomsLanguesEtymo[code];
    if (nom.EstVide() && contextePerso != nullptr)
        nom = diacro::DicoDiacroPub::DonneChaineLangueSimple(*contextePerso, code);
    return nom;
}

// The controller keeps ownership of the result through motsResultats, so the caller must not
// delete the pointer it receives.
InterfaceRovavo_MotResultat *CtrlCorrecteur::DonneMotResultat(sMotPourPrismeMots const &mot)
{
    if (mot.EstNul())
        return nullptr;
    auto trouve = motsResultats.find(mot);
    if (trouve != motsResultats.end() && trouve->second != nullptr)
        return trouve->second.get();
    InterfaceRovavo_MotResultat *resultat =
        ctrlCorr != nullptr ? ctrlCorr->DonneMotResultatPourMotPrisme(mot.PreteMot()) : nullptr;
    // A failed look-up is not recorded, so the word is asked for again next time.
    if (resultat == nullptr)
        return nullptr;
    if (trouve == motsResultats.end())
        trouve = motsResultats.emplace(mot, nullptr).first;
    trouve->second.reset(resultat);
    return resultat;
}

// The deletion is compiled here, where InterfaceRovavo.h is included: deleting through an
// incomplete type would not run a non-trivial destructor.
void CtrlCorrecteur::SupprimeMotResultat::operator()(InterfaceRovavo_MotResultat *resultat) const { delete resultat; }

// Etymology detections are grouped separately for each origin code, in step with the origin rows
// of DonneNoeudDetection. A detection without a prism falls into the last set, with those outside
// correction.
GroupesDetections &CtrlCorrecteur::DonneGroupesDetections(Detection const &detection)
{
    Filtre const *prisme = detection.DonneFiltre();
    if (prisme == Prisme::FiltreEtymologie())
        if (auto const *etymo = dynamic_cast<DetectionEtymo const *>(&detection))
            return groupesDetectionsEtymo[etymo->DonneCodeOrigine()];
    Filtre const *principal = prisme != nullptr ? prisme->DonneFiltrePrincipal() : nullptr;
    if (principal != nullptr && principal->EstFiltreDeCorrection())
        return groupesDetectionsCorrection;
    return groupesDetectionsAutres;
}

int CtrlCorrecteur::DonneEtatGroupe(CleGroupeDetections const &cle) const
{
    // Uses find so that reading adds no entry; a group never recorded reads as 0.
    auto const trouve = etatsGroupes.find(cle);
    return trouve != etatsGroupes.end() ? trouve->second : 0;
}

void CtrlCorrecteur::MetsEtatDetectionIgnoree(CleGroupeDetections const &cle, int etat)
{
    etatsGroupes[cle] = etat;
    ignoreesModifiees = true;
    Affichage::NoteChangementEtats();
}

void CtrlCorrecteur::DonneContexteRecherche(int debut, int fin, UniChaine &avant, UniChaine &apres) const
{
    avant = UniChaine();
    apres = UniChaine();
    if (fenetre == nullptr)
        return;
    int const longueur = fenetre->DonneLongueurTexte();
    debut = std::clamp(debut, 0, longueur);
    // The start is clamped first because std::clamp needs a lower bound no greater than the upper
    // one. With a length of 50, a start of 60 and an end of 40 both become 50.
    fin = std::clamp(fin, debut, longueur);
    QString texteAvant = fenetre->DonneTexte(std::max(0, debut - 100), debut);
    // The text before is cut after its last line or paragraph break, so the context stays within
    // the same line: "abc\ndef" keeps "def". Without a break the index is -1 and the whole piece,
    // up to 100 positions, is kept.
    qsizetype const saut = texteAvant.lastIndexOf(QRegularExpression(QStringLiteral("[\\n\\r\\x{2029}\\x{2028}]")));
    if (saut >= 0)
        texteAvant = texteAvant.mid(saut + 1);
    QString texteApres = fenetre->DonneTexte(fin, std::min(longueur, fin + 100));
    // On this side the first break is the nearest one, and it is dropped with all that follows it.
    qsizetype const sautApres = texteApres.indexOf(QRegularExpression(QStringLiteral("[\\n\\r\\x{2029}\\x{2028}]")));
    if (sautApres >= 0)
        texteApres.truncate(sautApres);
    avant = UniChaine(texteAvant);
    apres = UniChaine(texteApres);
}

UniChaine CtrlCorrecteur::DonneTexteExtrait(int debut, int fin) const
{
    if (fenetre == nullptr || fin <= debut)
        return {};
    int const longueur = fenetre->DonneLongueurTexte();
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    // A range of exactly 1000 is shown whole. From 200 to 1500 in a longer text, only 200 to 1200
    // is read and an ellipsis is added at the end.
    bool const coupe = fin - debut > 1000;
    QString texte = fenetre->DonneTexte(debut, coupe ? debut + 1000 : fin);
    // Each break character becomes one space, so a carriage return followed by a line feed gives
    // two.
    texte.replace(QRegularExpression(QStringLiteral("[\\n\\r\\x{2029}\\x{2028}]")), QStringLiteral(" "));
    if (coupe)
        texte += QChar(0x2026);
    return UniChaine(texte);
}

bool CtrlCorrecteur::OrdreJeux::operator()(JeuDeVariantes const *a, JeuDeVariantes const *b) const
{
    // Null sorts before any set and two nulls are equivalent, which keeps the ordering strict.
    // Other sets are compared by content, so two pointers to equal sets count as the same key.
    if (a == nullptr || b == nullptr)
        return a == nullptr && b != nullptr;
    return *a < *b;
}

void CtrlCorrecteur::PlaceOccurrencesVariantes(std::vector<OccVariante *> const &occurrences,
                                               Affichage const *affichage)
{
    for (OccVariante *occurrence : occurrences) {
        Variante const *variante = occurrence != nullptr ? occurrence->DonneVariante() : nullptr;
        JeuDeVariantes const *jeu = variante != nullptr ? variante->Jeu() : nullptr;
        if (jeu == nullptr)
            continue;
        DetectionJeuDeVariantes *&ligneJeu = jeuxDeVariantes[jeu];
        if (ligneJeu == nullptr)
            ligneJeu = new DetectionJeuDeVariantes(jeu);
        // Without a display the mask of the row is left as it was.
        if (affichage != nullptr)
            ligneJeu->MetsMasque(!AffichagePasseFiltres(affichage));
        DetectionVariante *ligneVariante = ligneJeu->DonneVariante(variante);
        if (ligneVariante == nullptr) {
            ligneVariante = new DetectionVariante(variante);
            lignesVariantes.push_back(ligneVariante);
            ligneJeu->EnregistreVariante(variante, ligneVariante);
            ligneJeu->AjouteEnfant(ligneVariante);
            // A set enters the list only when its second distinct variant arrives. For occurrences
            // a, a, b, the first makes the set's row, the second reuses the variant's row, and b
            // brings the count to 2 and attaches the set. Until then the row has no parent, but
            // jeuxDeVariantes still holds it for DetruisNoeuds.
            if (ligneJeu->DonneNbVariantes() == 2 && ligneJeu->DonneParent() == nullptr)
                if (ElementLDDParent *noeud = DonneNoeudPrisme(Prisme::FiltreLingIncoherences(), jeu->DonneLangue()))
                    noeud->AjouteEnfant(ligneJeu);
        }
        ligneVariante->AjouteEnfant(occurrence);
    }
}

int CtrlCorrecteur::DonneTypeCorrectionCourant() const
{
    // Tested first, so the vocabulary prism gives 4 whatever the correction prism is. The final 3
    // covers every remaining case and is the value that makes DonneNoeudPrisme move correction
    // sections under the combined prism.
    if (prismeCourant == Prisme::FiltreStyleVocabulaire() || prismeCorrection == Prisme::FiltreVigimel())
        return 4;
    if (prismeCorrection == Prisme::FiltreCorrLing())
        return 1;
    if (prismeCorrection == Prisme::FiltreCorrTypo())
        return 2;
    return 3;
}

bool CtrlCorrecteur::PasseFiltreFamilleOrigine(uint8_t famille) const
{
    return familleOrigine == 0 || familleOrigine == famille;
}

bool CtrlCorrecteur::PasseFiltreCategorie(int categorie) const
{
    // A filter of 0 lets everything through, and 7 accepts every category except 0: with 7,
    // category 3 passes and category 0 does not.
    return filtreCategorieMots == 0 || filtreCategorieMots == categorie || (filtreCategorieMots == 7 && categorie != 0);
}

bool CtrlCorrecteur::PasseFiltreOrigine(uint16_t code) const
{
    // With no origin chosen, the family decides for all codes alike: all pass if one is set, none
    // if it is 0. Once origins are chosen, the family no longer counts here.
    if (originesChoisies.empty())
        return familleOrigine != 0;
    return originesChoisies.count(code) != 0;
}

bool CtrlCorrecteur::ContientMot(sMotPourPrismeMots const &mot) const { return motsChoisis.count(mot) != 0; }

// The words the text marks for the words prism are the chosen ones, whoever
// chose them (the detections list or the words panel): a second set would
// need every chooser to keep both in step.
bool CtrlCorrecteur::ContientMotPrismeMots(sMotPourPrismeMots const &mot) const { return ContientMot(mot); }

bool CtrlCorrecteur::AffichagePasseFiltres(Affichage const *affichage) const
{
    if (!estMultiDocument || affichage == nullptr)
        return true;
    if (texteur != nullptr && !DocumentPasseFiltresVueMultiDoc(affichage->DonneNoDocument()))
        return false;
    // A free search under an inspection prism keeps only the displays of the current document,
    // even when the multi-document filters accept others.
    if (prismeCourant != nullptr && prismeCourant->EstFiltreDInspection() && EstRechercheLibre())
        return affichage->DonneNoDocument() == documentCourant;
    return true;
}

bool CtrlCorrecteur::AffichageDuDocumentCourant(Affichage const *affichage) const
{
    // Unlike AffichagePasseFiltres, this compares the document alone and ignores the view's
    // filters.
    return !estMultiDocument || affichage == nullptr || affichage->DonneNoDocument() == documentCourant;
}

bool CtrlCorrecteur::EstRechercheLibre(Filtre const *prisme)
{
    // The null test keeps a null prism from matching should FiltreRechercheLibre() itself return
    // null.
    return prisme != nullptr && prisme == Prisme::FiltreRechercheLibre();
}

Filtre const *CtrlCorrecteur::DonneSousPrismeStyle()
{
    if (sousPrismeStyle != nullptr)
        return sousPrismeStyle;
    ElementLDDParent *noeud = DonneNoeudPrisme(Prisme::FiltreStyle(), eLangue::Invalide);
    // The first child row of the style prism is preferred, and the prism's own first child serves
    // when that row is absent or has no prism. If both give null, nothing is remembered and the
    // next call tries again.
    ElementLDD *premier = noeud != nullptr ? noeud->DonneEnfant(0, true) : nullptr;
    if (premier != nullptr && premier->DonneFiltre() != nullptr)
        sousPrismeStyle = premier->DonneFiltre();
    else if (Prisme::FiltreStyle() != nullptr)
        sousPrismeStyle = Prisme::FiltreStyle()->EnfantALIndex(0);
    return sousPrismeStyle;
}
