/*
 * Runs a conversion in steps on state shared with the derived converter: the callback installs the
 * generator, Conv copies the headword's data into it, and CorpsConv fills the rest. Conv has to
 * read the generator after Init, since it stays null until the callback sets it.
 * GenereMotHomographe and RemplisMotsTraductions are separate steps that Conv does not call
 * itself, and both do nothing while the word or the generator is missing.
 */
#include "libparlance/articles/XMLConvertisseurOuvrageML.h"

#include <memory>
#include <vector>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

XMLConvertisseurOuvrageML::~XMLConvertisseurOuvrageML() = default;

void XMLConvertisseurOuvrageML::Init()
{
    rappel();
}

XMLGenerateurOuvrage *XMLConvertisseurOuvrageML::Conv()
{
    Init();
    if (mot && generateur) {
        generateur->MetsFragmentVedette(mot->DonneFragmentEncoday(false));
        generateur->MetsVedetteCensuree(mot->EstCensurable());
        generateur->MetsRetirePointFinalVedette(mot->SansPointFinalDansTitre());
    }
    CorpsConv();
    return generateur;
}

ContextePerso const *XMLConvertisseurOuvrageML::DonneContextePerso() const
{
    if (interfaceRovavo)
        return &interfaceRovavo->DonneContextePerso();
    if (interfaceML)
        return &interfaceML->DonneContextePerso();
    return nullptr;
}

void XMLConvertisseurOuvrageML::GenereMotHomographe()
{
    if (!mot || !generateur)
        return;
    XMLGenerateurOuvrageImpl::MotHomographePourLien const homographe(interfaceRovavo, *mot, mot->NumeroMotParent());
    // Passing back the generator's current flag keeps what Conv set from EstCensurable.
    generateur->MetsVedette(homographe, generateur->EstVedetteCensuree());
}

void XMLConvertisseurOuvrageML::RemplisMotsTraductions()
{
    ContextePerso const *contexte = DonneContextePerso();
    if (contexte && contexte->DonnePrefs().DesactiverTraductionsDico())
        return;
    // The multilingual interface is asked first here, the reverse of the order in
    // DonneContextePerso.
    InterfaceRovavoImpl *interface = interfaceML ? interfaceML : interfaceRovavo;
    if (!interface || !mot || !generateur)
        return;
    InterfaceRovavoImpl::CleTraduction const cle(mot->IdentDico(), static_cast<unsigned>(mot->NoMotRepresentant()));
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const mots =
        interface->DonneMotsAyantCommeTraduction(cle, true, nullptr);
    XMLGenerateurOuvrageImpl::ListeHomographes &liste = generateur->PreteAutresHomographes();
    // Emptied first, so a second call replaces the list instead of doubling it.
    liste.clear();
    for (auto const &m : mots) {
        if (!m)
            continue;
        generateur->MetsATraductions(true);
        liste.emplace_back(interface, *m, 0);
    }
}
