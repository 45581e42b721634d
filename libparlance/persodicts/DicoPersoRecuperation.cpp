// The store of one personal dictionary: its recovery from the XML archive, the
// rebuild from its own entries and the empty copy.

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/DicoPerso_p.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/engine/ContextePerso.h"

namespace rdico {

namespace {

// Context passed with the messages below to Localiser, together with the comment that follows it.
constexpr char kLingRecuperation[] = "Ling";
constexpr char kCommentaireRecuperation[] = "Message d'erreur quand une erreur survient lors du chargement d'un dico perso";

// The French text serves as the key for the translation. The result is converted as UTF-8, the
// encoding of the accented literals passed in.
nbk::ChaineN MessageRecuperation(ContextePerso const &contexte, char const *texte)
{
    return nbk::ChaineN(Localiser(contexte, ChaineLocalisable(texte, kCommentaireRecuperation, kLingRecuperation)),
                        nbk::ChaineN::kCodageUTF8);
}

// An identifier read from outside data is kept only in the form this engine
// draws: 36 lower-case hexadecimal digits and hyphens, 8-4-4-4-12.
bool EstIdentValideRecuperation(nbk::ChaineN const &ident)
{
    std::u16string_view const t = ident.Prete();
    // The length comes first, so the fixed hyphen positions below fall inside the text.
    if (t.size() != 36)
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Hyphens stand after groups of 8, 4, 4 and 4 digits: 8, then 8 + 1 + 4 = 13, then 18 and
        // 23.
        bool const tiret = i == 8 || i == 13 || i == 18 || i == 23;
        char16_t const c = t[i];
        if (tiret ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

// Acts before the recovered words are saved: the name and the identifier, and
// the damaged binary kept as "<name>.bak" (one generation) before the save
// replaces it. A copy that cannot be made refuses the save.
class DelegueRecuperationAvecArchive : public ProgressionImportExportationDicoPerso {
public:
    // Keeps the address of the dictionary without owning it, so the dictionary must outlive the
    // delegate. The known identifier may be empty when the caller has none.
    DelegueRecuperationAvecArchive(RechercheDicoPerso &dico_, nbk::ChaineN identConnu_)
        : dico(&dico_), identConnu(std::move(identConnu_))
    {
    }
    ~DelegueRecuperationAvecArchive() override = default;

    void ReagisAEtape(ImportExportationDicoPerso &importateur, eEtapeImportation etape, uint64_t, uint64_t,
                      nbk::ChaineN &, bool *reponse) override
    {
        // This step is the sign that the save took place. RecupereAvecArchiveXML reads it
        // afterwards through Enregistre.
        if (etape == EtapeEnregistray)
            enregistre = true;
        // The rest has to happen before the save, so that the name and identifier are part of what
        // is written and the old binary can still be copied.
        if (etape != EtapeAvantEnregistrement)
            return;
        // The name in the archive comes first, then the file name of the binary without its
        // extension. If both are empty, the name already in the store is left alone.
        nbk::ChaineN nom = importateur.InfoImportation().Nom;
        if (nom.EstVide() && !dico->cheminBinaire.EstVide())
            nom = nbk::ChaineN(dico->cheminBinaire.DonneDernierComposantCheminSaufExtension().Texte());
        if (!nom.EstVide())
            dico->_MetsInfoChaine(RechercheDicoPerso::kChaineNom, nom);
        nbk::ChaineN const &identArchive = importateur.InfoImportation().Ident;
        // The identifier the caller knew wins over the one in the archive. When neither has the
        // right form, the identifier is not changed here.
        if (EstIdentValideRecuperation(identConnu))
            dico->_MetsInfoChaine(RechercheDicoPerso::kChaineIdent, identConnu);
        else if (EstIdentValideRecuperation(identArchive))
            dico->_MetsInfoChaine(RechercheDicoPerso::kChaineIdent, identArchive);
        // A dictionary without a path, or whose binary does not exist yet, has nothing to keep.
        if (!dico->cheminBinaire.EstVide() && nbk::Fichier::FichierExiste(dico->cheminBinaire)) {
            std::error_code code;
            // The suffix is added to the full name: "mots.dic" is kept as "mots.dic.bak", and an
            // earlier copy of that name is overwritten.
            std::filesystem::path const binaire(to_string(dico->cheminBinaire));
            std::filesystem::copy_file(binaire, std::filesystem::path(binaire.string() + ".bak"),
                                       std::filesystem::copy_options::overwrite_existing, code);
            // The copy reports its failure through the error code instead of throwing; the answer
            // true then stops the save, and the binary on disk stays in place.
            if (code && reponse != nullptr)
                *reponse = true;
        }
    }

    bool Enregistre() const { return enregistre; }

private:
    RechercheDicoPerso *dico;
    nbk::ChaineN identConnu;
    bool enregistre = false;
};

std::shared_ptr<nbk::FluxEntree> RechercheDicoPerso::_FluxEntreeXML() const
{
    // A stream supplied with the dictionary comes before the file at the XML path.
    if (flux.entreeXML)
        return flux.entreeXML;
    if (cheminXML.EstVide() || !nbk::Fichier::FichierExiste(cheminXML))
        return nullptr;
    // A file that exists may still fail to open; that is answered with null too, so the caller has
    // a single case of archive not found.
    try {
        return std::make_shared<nbk::Fichier>(cheminXML, nbk::Fichier::kLecture);
    } catch (nbk::exceptions::Exception const &) {
        return nullptr;
    }
}

bool RechercheDicoPerso::RecupereAvecArchiveXML(nbk::ChaineN *erreur, nbk::ChaineN const &identConnu)
{
    nbk::ChaineN const notice = MessageRecuperation(
        contexte, "Une récupération de votre dictionnaire personnel a été tentée, car une erreur est survenue durant "
                  "le chargement. Veuillez vérifier votre dictionnaire.");
    // Set at the start and replaced by a more exact message on each failure below, so a caller
    // that gave a string finds a text in it whatever the outcome.
    if (erreur != nullptr)
        *erreur = notice;
    // Drops the report of an earlier attempt, so that RecuperationIncomplete does not answer for
    // it if this one fails.
    rapportRecuperation.reset();
    // Opened before the store is renewed: if there is no archive, the method leaves with the words
    // in memory untouched.
    std::shared_ptr<nbk::FluxEntree> entree = _FluxEntreeXML();
    if (!entree) {
        if (erreur != nullptr)
            *erreur = MessageRecuperation(contexte, "L’archive du dictionnaire est introuvable.");
        return false;
    }
    // Read before _Nouveau, which starts the store again and is given this name back.
    nbk::ChaineN const nom = Nom();
    _Nouveau(nom, nbk::ChaineN());
    DelegueRecuperationAvecArchive delegueRecuperation(*this, identConnu);
    ImportExportationDicoPerso importation(contexte, this, &delegueRecuperation);
    // The archive holds both languages' words, each with its own language.
    importation.MetsLangueDefaut(2);
    auto rapport = std::make_shared<ResultatImportationDicoPerso>();
    try {
        *rapport = importation.ImporteFichier(*entree, ImportExportationDicoPerso::CodageDefaut,
                                              ImportExportationDicoPerso::ContenuXML);
    } catch (std::exception const &) {
        // A failure while reading ends the recovery with an answer of false; the exception does
        // not reach the caller.
        if (erreur != nullptr)
            *erreur = MessageRecuperation(contexte, "L’archive du dictionnaire n’a pas pu être lue.");
        return false;
    }
    // A refused document raises no exception; it is seen in the report, which also supplies the
    // message.
    if (rapport->DocumentRefuse()) {
        if (erreur != nullptr)
            *erreur = rapport->ErreurDocument();
        return false;
    }
    // The import can return normally without having saved, for instance when the copy of the old
    // binary failed. Without this test, such a recovery would be announced as done.
    if (!delegueRecuperation.Enregistre()) {
        if (erreur != nullptr)
            *erreur = MessageRecuperation(contexte, "Le dictionnaire récupéré n’a pas pu être enregistré.");
        return false;
    }
    // Kept once the save is confirmed, and before the next test, since RecuperationIncomplete
    // reads it.
    rapportRecuperation = rapport;
    if (erreur != nullptr && RecuperationIncomplete())
        *erreur = MessageRecuperation(
            contexte, "Une récupération de votre dictionnaire personnel a été tentée, car une erreur est survenue "
                      "durant le chargement, mais certaines entrées n’ont pas pu être récupérées. Veuillez vérifier "
                      "votre dictionnaire.");
    else if (erreur != nullptr)
        *erreur = notice;
    return true;
}

bool RechercheDicoPerso::RecuperationIncomplete() const
{
    // Without a report the answer is false, so a failed recovery is not called incomplete; its
    // failure is told by the result of RecupereAvecArchiveXML.
    return rapportRecuperation && rapportRecuperation->DonneNbTotalDeLignesErrNonRecuperay() > 0;
}

bool RechercheDicoPerso::TenteRecuperationArchiveXML(UniChemin const &binaire)
{
    // Meant for a missing binary: one that exists is left alone, whatever its state, and the
    // answer is false.
    if (binaire.EstVide() || nbk::Fichier::FichierExiste(binaire))
        return false;
    // The archive is looked for beside the binary under the same name: "mots.dic" leads to
    // "mots.xml".
    UniChemin const xml = binaire.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(UniChaine(u"xml"));
    // Has to come before the recovery, which finds the archive by the XML path and takes the
    // fallback name from the binary path.
    _MetsChemins(binaire, xml);
    return RecupereAvecArchiveXML(nullptr);
}

bool RechercheDicoPerso::Reconstruire(nbk::ChaineN *erreur)
{
    // Declared outside the block because it carries the entries from the emptied tables to the
    // save, which runs once the write hold is over.
    ListeEntreesDicoPerso aEnregistrer;
    {
        PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
        for (auto const &[id, e] : motsCanoniques) {
            if (!e)
                continue;
            // Must be read while formes is still filled, as the table is emptied further down.
            if (std::shared_ptr<InfoFormeDicoPerso> const *r = formes.DonneValeur(id); r != nullptr && *r)
                e->MetsAMorphoModifiee((*r)->Etat() == 3);
            e->MetsEstNouveau(true);
            ChaineLocalisable explication;
            // An entry that is not legal is repaired once, marked as modified and tested again.
            // One that still fails is not put in the list, and so is absent from the rebuilt
            // dictionary.
            bool legal = e->EstUneConfigLegale(&explication);
            if (!legal) {
                e->RepareConfig();
                e->MetsAMorphoModifiee(true);
                // Clears the reason of the first test, so that what remains comes from the test
                // after the repair.
                explication = ChaineLocalisable();
                legal = e->EstUneConfigLegale(&explication);
            }
            if (legal)
                aEnregistrer.Ajoute(e);
            if (erreur != nullptr)
                *erreur = explication.Chaine().empty()
                              ? nbk::ChaineN()
                              : nbk::ChaineN(Localiser(contexte, explication), nbk::ChaineN::kCodageUTF8);
        }
        NoteChangementMots();
        // The three tables are emptied together: the index leads to identifiers of the other two,
        // and a part left behind would point to words that are gone. Saving the list fills them
        // again.
        formes.Vide();
        motsCanoniques.Vide();
        index.Vide();
        _MetsInfoChaine(kChaineVersionEtats, nbk::ChaineN(DonneTexteVersionProduit().Texte()));
        drapeaux &= ~kDrapeauAlerteMotsModifies;
    }
    // With no entry to save, the store is still written, so that the file matches the emptied
    // tables.
    if (aEnregistrer.Taille() == 0)
        return _Enregistre(erreur);
    return EnregistrerMots(aEnregistrer, erreur);
}

bool RechercheDicoPerso::_CreeCopieVideDicoPerso(RechercheDicoPerso const &source, RechercheDicoPerso &cible)
{
    cible.MetsFournisseurDicoParent(source.DonneFournisseurDicoParent());
    cible.MetsDelegue(source.Delegue());
    cible.drapeaux = 0;
    // Source and target may be the same object; emptying the strings first would then destroy what
    // is to be copied.
    if (&source != &cible) {
        cible.infoChaines.Vide();
        for (auto const &p : source.infoChaines)
            cible.infoChaines.Ajoute(p);
    }
    // The words are not copied, just the provider, the delegate and the information strings; the
    // result is that of the save.
    return cible._Enregistre(nullptr);
}

std::unique_ptr<RechercheDicoPerso> RechercheDicoPerso::CreeCopieVideDicoPerso(ContextePerso const &contexte,
                                                                             RechercheDicoPerso const &source,
                                                                             FluxDicoPerso const &f)
{
    // The copy uses the same factory as the source, so both build their infos in the same way.
    auto copie = std::make_unique<RechercheDicoPerso>(contexte, source.creation);
    // The new store must exist before the strings of the source are put in it. If either step
    // fails, the unfinished copy is destroyed on return and the caller gets null.
    if (!copie->Nouveau(f, source.Nom()) || !_CreeCopieVideDicoPerso(source, *copie))
        return nullptr;
    return copie;
}

} // namespace rdico
