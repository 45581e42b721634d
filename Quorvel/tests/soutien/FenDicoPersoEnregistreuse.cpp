/*
 * Keeps the state of a recording window and its two lists in plain members that a test reads
 * afterwards. Commands from the controller change rows, counters and logs, while selections travel
 * back to it through Ctrl(), so a view call can re-enter the controller. The window builds the
 * controller first and then hands it both views. File dialogs are answered from queues that the
 * test fills beforehand.
 */
#include "Quorvel/tests/soutien/FenDicoPersoEnregistreuse.h"

#include <algorithm>

using namespace CstFenetreDicoPerso;

namespace soutien_quorvel {

// ---- The list of dictionaries ----

void VueListeDicosEnregistreuse::Actualise(eActionActualisationListe action)
{
    appels << QStringLiteral("Actualise %1").arg(action);
    // Only these two actions read the rows again; another one is logged and leaves lignes as it
    // was.
    if (action == eReconstruction || action == eModification)
        lignes = fenetre.Ctrl().DonneItemsDicoPerso(true);
}

void VueListeDicosEnregistreuse::ActualiseItem(eActionActualisationListe action, ItemDicoPerso const &item)
{
    appels << QStringLiteral("ActualiseItem %1 %2").arg(action).arg(QString(item.nom));
    // Rows are matched by identifier alone, so a renamed dictionary is still found and replaced in
    // place.
    auto it = std::find_if(lignes.begin(), lignes.end(),
                           [&](ItemDicoPerso const &l) { return l.identifiant == item.identifiant; });
    switch (action) {
    case eSuppression:
        if (it != lignes.end())
            lignes.erase(it);
        break;
    case eAjout:
    case eModification:
        // Both actions replace a known row and append an unknown one, so an addition announced
        // twice does not double the row.
        if (it != lignes.end())
            *it = item;
        else
            lignes.push_back(item);
        break;
    default:
        lignes = fenetre.Ctrl().DonneItemsDicoPerso(true);
        break;
    }
}

void VueListeDicosEnregistreuse::SelectionneDocuments(std::vector<nbk::ChaineN> const &identifiants)
{
    // Stops the echo: if the controller answers by selecting the same identifiers again, that call
    // ends here. Order counts, so {b, a} after {a, b} is a change.
    if (identifiants == selection)
        return;
    selection = identifiants;
    // A Qt view reports its new selection at once, whoever changed it.
    fenetre.Ctrl().MetsDocumentsSelectionnes(selection, false);
}

void VueListeDicosEnregistreuse::EditeNomDocument(nbk::ChaineN const &identifiant)
{
    appels << QStringLiteral("EditeNomDocument %1").arg(QString(UniChaine(identifiant)));
}

void VueListeDicosEnregistreuse::Choisis(std::vector<nbk::ChaineN> const &identifiants)
{
    // No comparison here, unlike SelectionneDocuments: choosing the same rows twice reaches the
    // controller twice.
    selection = identifiants;
    fenetre.Ctrl().MetsDocumentsSelectionnes(identifiants, false);
}

// The pointer aims into lignes, so a later Actualise or ActualiseItem can invalidate it.
ItemDicoPerso const *VueListeDicosEnregistreuse::Ligne(nbk::ChaineN const &identifiant) const
{
    for (ItemDicoPerso const &l : lignes)
        if (l.identifiant == identifiant)
            return &l;
    return nullptr;
}

// ---- The word list ----

void VueListeMotsEnregistreuse::MetsItems(Items const &nouveaux, std::vector<uint32_t> const &aSelectionner)
{
    ++constructions;
    items = nouveaux;
    // The new selection holds only numbers that have a row, in row order: rows 4, 7, 9 with {9, 4,
    // 12} to select give {4, 9}. The controller is not told from here.
    selection.clear();
    for (Item const &i : items)
        if (i && std::find(aSelectionner.begin(), aSelectionner.end(), i->DonneNoMot()) != aSelectionner.end())
            selection.push_back(i->DonneNoMot());
}

void VueListeMotsEnregistreuse::RemplaceItems(Items const &nouveaux)
{
    ++remplacements;
    // A word with no identical row is ignored; the number of rows and the selection do not change.
    for (Item const &n : nouveaux)
        for (Item &i : items)
            if (n && i && i->EstIdentique(*n))
                i = n;
}

void VueListeMotsEnregistreuse::RetireItems(Items const &anciens)
{
    // The selection keeps the numbers of removed words, but SignaleSelection starts from the rows
    // and so no longer reports them.
    for (Item const &a : anciens)
        items.erase(std::remove_if(items.begin(), items.end(), [&](Item const &i) { return i && a && i->EstIdentique(*a); }),
                    items.end());
}

void VueListeMotsEnregistreuse::AjouteItems(Items const &nouveaux, bool selectionne)
{
    for (Item const &n : nouveaux) {
        bool dedans = false;
        for (Item &i : items)
            if (i && n && i->EstIdentique(*n)) {
                i = n;
                dedans = true;
            }
        if (!dedans)
            items.push_back(n);
        // Numbers are added to the current selection, not put in its place. A number present twice
        // is still reported once per row.
        if (selectionne && n)
            selection.push_back(n->DonneNoMot());
    }
}

void VueListeMotsEnregistreuse::SignaleSelection()
{
    // The real view's filter hides the words of the other language, and a
    // hidden row is not selected.
    int const filtre = fenetre.Ctrl().DonneFiltreLangue();
    // Filter 0 lets each word through; filter n needs bit n of the mask. With filter 2 the test is
    // 1u << 2 = 4, so mask 6 passes and mask 2 does not. Hidden words stay in selection and can be
    // reported again under another filter.
    Items choisis;
    for (Item const &i : items)
        if (i && std::find(selection.begin(), selection.end(), i->DonneNoMot()) != selection.end() &&
            (filtre == 0 || (i->DonneMasqueLangue() & (1u << filtre)) != 0))
            choisis.push_back(i);
    fenetre.Ctrl().MetsMotsSelectionnes(choisis);
}

void VueListeMotsEnregistreuse::SelectionneElement(std::vector<uint32_t> const &numeros)
{
    std::vector<uint32_t> nouvelle;
    for (Item const &i : items)
        if (i && std::find(numeros.begin(), numeros.end(), i->DonneNoMot()) != numeros.end())
            nouvelle.push_back(i->DonneNoMot());
    // Unknown numbers are already dropped and the rest is in row order, so asking for {9, 4} while
    // {4, 9} is selected ends here, without a new signal to the controller.
    if (nouvelle == selection)
        return;
    selection = nouvelle;
    SignaleSelection();
}

void VueListeMotsEnregistreuse::Choisis(std::vector<uint32_t> const &numeros)
{
    selection = numeros;
    SignaleSelection();
}

QStringList VueListeMotsEnregistreuse::Formes() const
{
    QStringList formes;
    for (Item const &i : items)
        if (i)
            formes << QString(UniChaine(i->DonneForme()));
    // Sorted so that a test can compare the forms without depending on row order.
    formes.sort();
    return formes;
}

VueListeMotsAbs::Item VueListeMotsEnregistreuse::Cherche(QString const &forme) const
{
    for (Item const &i : items)
        if (i && QString(UniChaine(i->DonneForme())) == forme)
            return i;
    return {};
}

// ---- The window ----

FenDicoPersoEnregistreuse::FenDicoPersoEnregistreuse(ContextePerso *contexte) : FenDicoPersoAbs(contexte)
{
    // A real window's actions start enabled.
    for (int a = 0; a < kNbActions; ++a)
        actives[a] = true;
    // Ctrl() dereferences the controller, so it must exist before the next line. The views are
    // members, already built when this body runs.
    MetsCtrl(std::make_unique<CtrlFenetreDicoPerso>(this));
    Ctrl().MetsVues(&vueDicos, &vueMots);
}

FenDicoPersoEnregistreuse::~FenDicoPersoEnregistreuse()
{
    // The controller still calls its views while it leaves.
    ctrl.reset();
}

bool FenDicoPersoEnregistreuse::ActionEstActive(eAction action) const
{
    // A lookup with find adds no entry, and an action with no recorded state reads as inactive.
    auto it = actives.find(action);
    return it != actives.end() && it->second;
}

std::vector<UniChemin> FenDicoPersoEnregistreuse::AjouteDocumentsExistants(int type)
{
    Note(QStringLiteral("AjouteDocumentsExistants %1").arg(type));
    // Each call uses up one scripted answer, and an exhausted queue acts as a cancelled dialog.
    // The request is logged in both cases.
    if (fichiersAAjouter.empty())
        return {};
    std::vector<UniChemin> f = fichiersAAjouter.front();
    fichiersAAjouter.pop_front();
    return f;
}

UniChemin FenDicoPersoEnregistreuse::ImporteDocument(int type)
{
    Note(QStringLiteral("ImporteDocument %1").arg(type));
    if (fichiersAImporter.empty())
        return {};
    UniChemin f = fichiersAImporter.front();
    fichiersAImporter.pop_front();
    return f;
}

UniChemin FenDicoPersoEnregistreuse::ExporteDocument(int type, UniChaine const &nom)
{
    Note(QStringLiteral("ExporteDocument %1 %2").arg(type).arg(QString(nom)));
    if (cheminsExport.empty())
        return {};
    UniChemin f = cheminsExport.front();
    cheminsExport.pop_front();
    return f;
}

void FenDicoPersoEnregistreuse::AfficheDansExplorateur(UniChemin const &fichier)
{
    Note(QStringLiteral("AfficheDansExplorateur %1").arg(QString(UniChaine(fichier))));
}

void FenDicoPersoEnregistreuse::FermeFenetre()
{
    Note(QStringLiteral("FermeFenetre"));
    fermee = true;
}

bool FenDicoPersoEnregistreuse::DemandeFermeture()
{
    // A refusal leaves fermee as it was; FermeFenetre, by contrast, sets it without asking.
    bool const ok = Ctrl().PeutFermer();
    if (ok)
        fermee = true;
    return ok;
}

} // namespace soutien_quorvel
