// What the controller tells the edit panels about the current entry: whether
// it may be shown and changed, its messages, and the categories its languages
// allow.

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"

#include "Quorvel/personal-documents/MotModifiable.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"

// Answers what the edit panels ask about the current entry, reading the window's selection and
// motCourant. Showing an entry needs exactly one selected document and one selected word; changing
// it also needs a document that is not protected. Messages, allowed categories and category names
// are handed back as values, empty when there is nothing to tell.
bool CtrlFenetreDicoPerso::PeutAfficherMotCourant()
{
    if (selection.size() != 1 || !motCourant || motsSelectionnes.size() != 1)
        return false;
    if (motCourant->EstHorsLanguesDisponibles())
        return false;
    return !selection.front().EstVide();
}

bool CtrlFenetreDicoPerso::PeutModifierMotCourant()
{
    return PeutAfficherMotCourant() && !EstDocumentProtege(selection.front());
}

bool CtrlFenetreDicoPerso::EstMotBilingue(MotModifiable const &mot)
{
    return mot.DonneLangues() == 6;
}

std::vector<DAlerteInfo> CtrlFenetreDicoPerso::DonneMessagesMotCourant()
{
    std::vector<DAlerteInfo> messages;
    if (motCourant)
        messages = motCourant->DonneMessagesEtat();
    // The document's blocking messages come after those of the entry. Unless exactly one document
    // is selected, only the entry's own are returned.
    if (selection.size() == 1)
        if (DocumentMots const document = DonneDocumentMots(selection.front())) {
            std::vector<DAlerteInfo> const siens = document->DonneMessagesBlocage();
            messages.insert(messages.end(), siens.begin(), siens.end());
        }
    return messages;
}

std::vector<unsigned int> CtrlFenetreDicoPerso::DonneCategsPossibles(unsigned int langue)
{
    std::vector<unsigned int> categs;
    for (uint32_t c : rdico::StructuresDicosPerso::Partage().CategsPossiblesPourLangue(langue))
        categs.push_back(c);
    return categs;
}

UniChaine CtrlFenetreDicoPerso::DonneNomCateg(unsigned int langue, unsigned int categ) const
{
    ContextePerso const *contexte = DonneContextePerso();
    std::shared_ptr<rdico::CategDicoPerso> const &info =
        rdico::StructuresDicosPerso::Partage().InfoCategPourNo(langue, categ);
    // Both the category record and the context are needed to localise the label; without either
    // one the name is empty.
    if (!info || contexte == nullptr)
        return {};
    return UniChaine(Localiser(*contexte, info->Etiquette()));
}
