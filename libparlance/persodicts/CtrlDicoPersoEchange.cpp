// The controller's import, export and merge of personal dictionaries: the open
// dictionary is the first of the controller's open set under the identifier;
// the merges open their inputs in scratch dictionaries that never
// join the open set.

#include <memory>
#include <string>
#include <utility>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/types/FluxDicoPerso.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

using IECtrlEchange = ImportExportationDicoPerso;

// Localises first and substitutes afterwards, so a translation may put {1} wherever its grammar
// wants it. Just the first {1} is replaced, and a text without one comes back as localised. With
// the value "abc", "échoué : {1}" becomes "échoué : abc".
nbk::ChaineN MessageCtrlEchange(ContextePerso const &contexte, char const *texte, char const *commentaire,
                                nbk::ChaineN const &valeur = nbk::ChaineN())
{
    std::string modele = Localiser(contexte, ChaineLocalisable(texte, commentaire, "Ling"));
    if (std::size_t const pos = modele.find("{1}"); pos != std::string::npos)
        modele.replace(pos, 3, to_string(UniChaine(valeur.Prete())));
    return nbk::ChaineN(modele, nbk::ChaineN::kCodageUTF8);
}

nbk::ChaineN PasOuvertCtrlEchange(ContextePerso const &contexte)
{
    return MessageCtrlEchange(contexte, "Ce dictionnaire personnel n’est pas ouvert.",
                              "Message d'erreur à l'importation ou l'exportation d'un dico perso");
}

// An empty reason is shown as "?", so that the sentence does not stop at its colon when a
// dictionary refuses without saying why.
nbk::ChaineN EchecFusionCtrlEchange(ContextePerso const &contexte, nbk::ChaineN const &raison)
{
    return MessageCtrlEchange(contexte, "La fusion des dictionnaires personnels a échoué\u00A0: {1}",
                              "Message d'erreur à la fusion de deux dicos persos",
                              raison.EstVide() ? nbk::ChaineN(u"?") : raison);
}

// With exactly one language module loaded, words of no known language are that
// module's.
void LangueParDefautCtrlEchange(IECtrlEchange &importation)
{
    std::vector<LibparlanceAbs *> const &modules = DonneModulesDeLangueCharges();
    // The default is passed as a bit mask and not as the language number: a module whose language
    // is 2 gives 1 << 2 = 4. With no module, or with two or more, there is no single candidate and
    // the importer keeps its own default.
    if (modules.size() == 1 && modules.front() != nullptr)
        importation.MetsLangueDefaut(1u << static_cast<unsigned>(modules.front()->DonneLangue()));
}

// An import from a path or a stream into an open dictionary; a refusal when none is.
template <typename Source>
ResultatImportationDicoPerso ImporteCtrlEchange(ContextePerso &contexte, rdico::RechercheDicoPerso *dico,
                                                Source &source)
{
    // The refusal travels in the result's document error, so a caller handles a dictionary that is
    // not open the same way as an import that reports an error.
    if (dico == nullptr) {
        ResultatImportationDicoPerso refus;
        refus.MetsErreurDocument(PasOuvertCtrlEchange(contexte));
        return refus;
    }
    IECtrlEchange importation(contexte, dico);
    // The default language has to be set before ImporteFichier runs, since it is meant for the
    // words read during that call.
    LangueParDefautCtrlEchange(importation);
    return importation.ImporteFichier(source, IECtrlEchange::CodageDefaut, IECtrlEchange::ContenuADeviner);
}

// An export of an open dictionary to a path or a stream; nothing is written when
// none is open (an empty file would pass for an export of no word). The message,
// when asked for, is empty on success.
template <typename Cible>
bool ExporteCtrlEchange(ContextePerso &contexte, rdico::RechercheDicoPerso *dico, Cible &cible,
                        IECtrlEchange::eTypeContenu contenu, UniChaine *message)
{
    nbk::ChaineN erreur;
    bool reussi = false;
    if (dico == nullptr) {
        erreur = PasOuvertCtrlEchange(contexte);
    } else {
        IECtrlEchange exportation(contexte, dico);
        reussi = exportation.ExporteFichier(cible, IECtrlEchange::CodageDefaut, contenu, &erreur);
    }
    // The message is written on both outcomes, which overwrites whatever text the caller's
    // variable held before the call.
    if (message != nullptr)
        *message = UniChaine(erreur.Prete());
    return reussi;
}

} // namespace

std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> CtrlDicoPerso::DonneCreationDicoPerso() const
{
    // The creation object is made on first demand and then kept, so later calls share the same
    // one. MetsCreationDicoPerso can install another beforehand; installing a null pointer makes
    // the next call here build the default again.
    if (!creationDicoPerso)
        creationDicoPerso = std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    return creationDicoPerso;
}

void CtrlDicoPerso::MetsCreationDicoPerso(std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> creation)
{
    creationDicoPerso = std::move(creation);
}

bool CtrlDicoPerso::FaisExportationDicoPerso(nbk::FluxSortie &sortie, eFormatExportation format,
                                             nbk::ChaineN const &identifiant, UniChaine *message) const
{
    // A stream has no file name to judge by, so the caller's format decides the content:
    // ExportationXML gives XML, and any other value gives tabbed text.
    return ExporteCtrlEchange(contexte, DicoPersoOuvert(identifiant), sortie,
                              format == ExportationXML ? IECtrlEchange::ContenuXML : IECtrlEchange::ContenuTabule,
                              message);
}

bool CtrlDicoPerso::FaisExportationDicoPerso(UniChemin const &chemin, nbk::ChaineN const &identifiant,
                                             UniChaine *message) const
{
    // This overload takes no format, so the choice of content is left to the exporter through
    // ContenuADeviner.
    return ExporteCtrlEchange(contexte, DicoPersoOuvert(identifiant), chemin, IECtrlEchange::ContenuADeviner,
                              message);
}

ResultatImportationDicoPerso CtrlDicoPerso::FaisImportationFichier(UniChemin const &chemin,
                                                                   nbk::ChaineN const &identifiant)
{
    return ImporteCtrlEchange(contexte, DicoPersoOuvert(identifiant), chemin);
}

ResultatImportationDicoPerso CtrlDicoPerso::FaisImportationFlux(nbk::FluxEntree &entree,
                                                                nbk::ChaineN const &identifiant)
{
    return ImporteCtrlEchange(contexte, DicoPersoOuvert(identifiant), entree);
}

bool CtrlDicoPerso::Merge(rdico::FluxDicoPerso const &parent, rdico::FluxDicoPerso const &gauche,
                          rdico::FluxDicoPerso const &droite, rdico::FluxDicoPerso const &resultat,
                          nbk::ChaineN *message) const
{
    std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> const creation = DonneCreationDicoPerso();
    rdico::RechercheDicoPerso p(contexte, creation);
    rdico::RechercheDicoPerso g(contexte, creation);
    rdico::RechercheDicoPerso d(contexte, creation);
    nbk::ChaineN raison;
    // The || stops at the first input that does not open, in the order parent, left, right. The
    // reason reported therefore belongs to that input and is not overwritten by a later one.
    if (!p.Ouvre(parent, &raison, true, false) || !g.Ouvre(gauche, &raison, true, false) ||
        !d.Ouvre(droite, &raison, true, false)) {
        if (message != nullptr)
            *message = EchecFusionCtrlEchange(contexte, raison);
        return false;
    }
    return rdico::RechercheDicoPerso::Merge(contexte, p, g, d, resultat, message) != nullptr;
}

bool CtrlDicoPerso::Merge(UniChemin const &parent, UniChemin const &gauche, nbk::TamponMemoire const &droite,
                          UniChemin const &resultat, nbk::ChaineN *message) const
{
    std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> const creation = DonneCreationDicoPerso();
    // Returns false in every case, so a failing step can write "return echec(raison)" and both
    // fill the message and end the merge. The final merge does not use it: it receives the message
    // pointer directly.
    auto echec = [this, message](nbk::ChaineN const &raison) {
        if (message != nullptr)
            *message = EchecFusionCtrlEchange(contexte, raison);
        return false;
    };
    nbk::ChaineN raison;
    rdico::RechercheDicoPerso g(contexte, creation);
    // The left side is opened before the parent because it serves as the model for the empty
    // parent made below when the parent does not open.
    if (!g.Ouvre(gauche, UniChemin(), &raison, true))
        return echec(raison);
    // No parent yet (a first synchronisation): both sides started from nothing.
    auto p = std::make_unique<rdico::RechercheDicoPerso>(contexte, creation);
    if (!p->Ouvre(parent, UniChemin(), &raison, true)) {
        p = rdico::RechercheDicoPerso::CreeCopieVideDicoPerso(
            contexte, g,
            rdico::FluxDicoPerso{nullptr, std::make_shared<nbk::TamponMemoire>(), nullptr, nullptr});
        // If even the empty copy cannot be made, the reason reported is the one left by the
        // parent's failed opening, as the copy is given no place to write its own.
        if (!p)
            return echec(raison);
    }
    // The right side arrives as a const buffer, so its bytes are copied into a new one that the
    // stream can own and move through. The extra byte keeps the requested size above zero: an
    // empty right side asks for 1.
    auto octets = std::make_shared<nbk::TamponMemoire>(static_cast<std::size_t>(droite.Taille()) + 1, true);
    if (droite.Taille() > 0 && droite.PreteDonneesBrutes() != nullptr)
        octets->Mets(droite.PreteDonneesBrutes(), droite.Taille());
    // Copying leaves the position behind the bytes written, so without this rewind the opening
    // below would start reading at the end.
    octets->PositionneAuDebut();
    rdico::RechercheDicoPerso d(contexte, creation);
    if (!d.Ouvre(rdico::FluxDicoPerso{octets, nullptr, nullptr, nullptr}, &raison, true, false))
        return echec(raison);
    return rdico::RechercheDicoPerso::Merge(contexte, *p, g, d, resultat, message) != nullptr;
}
