#pragma once

// The tree of a language guide: a root, the guides by subject, their chapters and,
// at the leaves, the articles. The engine owns the interfaces and their behaviour;
// each language module keeps its node table in static storage and builds its tree
// by handing that table to ArborescenceGuideImpl. After construction a tree and its
// nodes are read only and may be read from any thread.
//
// An article's text is an XML file in the guides archive "Guides.psi", read through
// PhysicsFS (DonneContenuArticle, MonteRepertoireArticles).

#include <cstdint>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"

class ContextePerso;

// A node of a guide tree. A node is valid in a personal context unless it is shown
// only to users working in both languages and the context's preferences are not
// multilingual; a leaf is a node with no valid child. Navigation returns nodes of
// the same tree, or null.
class LIBPARLANCE_EXPORT NoeudGuide {
public:
    NoeudGuide() = default;
    NoeudGuide(NoeudGuide const &) = default;
    NoeudGuide &operator=(NoeudGuide const &) = default;
    virtual ~NoeudGuide();

    // The last leaf under the node (the node itself when it has no valid child).
    virtual NoeudGuide const *DonneDerniereFeuille(ContextePerso const &contexte) const = 0;
    // The leaf before the node in reading order, null at the start of the tree.
    virtual NoeudGuide const *DonneFeuillePrecedente(ContextePerso const &contexte) const = 0;
    // The leaf after the node in reading order, null at the end of the tree.
    virtual NoeudGuide const *DonneFeuilleSuivante(ContextePerso const &contexte) const = 0;
    // The guide by subject that holds the node: the last node before the root; the
    // node itself for the root, a child of the root or an unlinked node.
    virtual NoeudGuide const *DonneGuidePrincipal() const = 0;
    // The leaves under the node valid in the context (1 for a node without children
    // numbered below 64000, 0 for one numbered above).
    virtual int DonneNbFeuilles(ContextePerso const &contexte) const = 0;
    virtual NoeudGuide const *DonneParent() const = 0;
    // The first leaf under the node (the node itself when it has no valid child).
    virtual NoeudGuide const *DonnePremiereFeuille(ContextePerso const &contexte) const = 0;
    // The child at that position when it is valid in the context; null when the
    // position is negative, past the last child, or the child is not valid.
    virtual NoeudGuide const *EnfantALIndex(ContextePerso const &contexte, int position) const = 0;
    virtual bool EstDifficulte() const = 0;
    virtual bool EstValideSelonContexte(ContextePerso const &contexte) const = 0;
    // Every child, valid or not.
    virtual int NbEnfants() const = 0;
    virtual int NbEnfantsAffichables(ContextePerso const &contexte) const = 0;
    // 0 for the root; a positive number for an article or a guide node; below 0 a
    // link to a dictionary work or to the personal alerts.
    virtual int NoArticle() const = 0;
    // The article's XML file in the archive, without ".xml".
    virtual UniChaine const &NomFichier() const = 0;
    // The title, which may hold markup tags.
    virtual UniChaine const &Titre() const = 0;
};

// A guide tree. The static operations reach the tree of a loaded language module
// (through the links of LiensEntree.h) and the guides archive.
class LIBPARLANCE_EXPORT ArborescenceGuide {
public:
    ArborescenceGuide() = default;
    ArborescenceGuide(ArborescenceGuide const &) = delete;
    ArborescenceGuide &operator=(ArborescenceGuide const &) = delete;
    virtual ~ArborescenceGuide();

    // ---- Implemented by the language module's tree ----
    // The article number that, in this tree, stands for a missing article of the
    // given language (what ArticleInexistant answers).
    virtual int NoArticleInexistant(eLangue langue) const = 0;
    // Whether the article may be proposed for a search text and a kind of
    // occurrence (1, 2 or 4).
    virtual bool ArticleAdmisPourRecherche(int noArticle, UniChaine const &texte, int typeForme) const = 0;
    // Whether the article ranks below the others in a search.
    virtual bool ArticleDefavorise(int noArticle) const = 0;

    // ---- Implemented by ArborescenceGuideImpl ----
    virtual NoeudGuide const *DonneGuidePrincipal(int noArticle) const = 0;
    virtual NoeudGuide const *DonneNoeudGuide(ContextePerso const &contexte, int noArticle) const = 0;
    virtual UniChaine DonneNomGuide(int noArticle) const = 0;
    virtual NoeudGuide const *DonnePremiereFeuille(ContextePerso const &contexte) const = 0;
    virtual NoeudGuide const &DonneRacine() const = 0;
    virtual NoeudGuide const &GuideGrammaire() const = 0;
    virtual NoeudGuide const &GuideHistorique() const = 0;
    virtual NoeudGuide const &GuideLexique() const = 0;
    virtual NoeudGuide const &GuideOrthographe() const = 0;
    virtual NoeudGuide const &GuidePhonetique() const = 0;
    virtual NoeudGuide const &GuidePointsDeLangue() const = 0;
    virtual NoeudGuide const &GuidePonctuation() const = 0;
    virtual NoeudGuide const &GuideRedaction() const = 0;
    virtual NoeudGuide const &GuideStyle() const = 0;
    virtual NoeudGuide const &GuideSyntaxe() const = 0;
    virtual NoeudGuide const &GuideTypographie() const = 0;
    virtual NoeudGuide const *GuideFrancaisAnglais(ContextePerso const &contexte) const = 0;
    virtual int TrouveNoArticle(UniChaine const &nomFichier) const = 0;
    virtual std::vector<IdArticle> DonneVoirAussi(ContextePerso const &contexte, int noArticle) const = 0;
    virtual std::vector<IdArticle> DonneEquivalents(ContextePerso const &contexte, int noArticle) const = 0;

    // ---- Static operations ----
    // The tree of the loaded module of that language; null when none is loaded.
    static ArborescenceGuide *DonneArborescence(eLangue langue);
    // The node of the identifier in its language's tree when it is valid in the
    // context; null without a module, a tree or such a node.
    static NoeudGuide const *DonneNoeudGuide(ContextePerso const &contexte, IdArticle const &id);
    // NoArticleInexistant of the tree of the first language for the second one; 0
    // when no module of the first language is loaded.
    static int ArticleInexistant(eLangue langueArbre, eLangue langueDemandee);

    // The text of an article in the mounted guides archive: the entry
    // "Guides/FR/<nom>.xml" (language 1) or "Guides/EN/<nom>.xml" (language 2),
    // decoded as UTF-8. The folder only has to be non-empty: the archive mounted by
    // MonteRepertoireArticles is read. An empty folder or name, a missing entry and
    // an entry that cannot be read whole (damaged, or larger than
    // kTailleMaxArticle) or whose bytes do not match the CRC-32 its archive records
    // give the empty string; the last two are written to the journal.
    static UniChaine DonneContenuArticle(eLangue langue, UniChemin const &dossier, UniChaine const &nomFichier);
    // Mounts "Guides.psi" of the folder, appended to PhysicsFS's search path, for the
    // life of the process; nothing for an empty folder. PhysicsFS is started first
    // when needed: when that fails, nbk::exceptions::OuvertureEchouee is thrown and
    // the failure written to standard error and the journal. An archive that cannot
    // be mounted is written to the journal; every read then gives the empty string.
    static void MonteRepertoireArticles(UniChemin const &dossier);
    static constexpr int64_t kTailleMaxArticle = int64_t(64) << 20;

    // ---- Article numbers ----
    // 0: no article. -1: a personal alert. Below -1: a link to a dictionary work.
    static constexpr int ArticleInvalide() { return 0; }
    static constexpr bool EstLienDico(int numero) { return numero < -1; }
    static constexpr int LienDicoAlertesPerso() { return -1; }
    static constexpr int LienDicoDef() { return -2; }
    static constexpr int LienDicoLoc() { return -3; }
    static constexpr int LienDicoConj() { return -4; }
    static constexpr int LienDicoSyns() { return -5; }
    // The work names of the dictionary links -2 to -5.
    static nbk::ChaineN const kOuvrageDefinitions; // "definitions"
    static nbk::ChaineN const kOuvrageLocutions;   // "locutions"
    static nbk::ChaineN const kOuvrageConjugaison; // "conjugaison"
    static nbk::ChaineN const kOuvrageSynonymes;   // "synonymes"
    // A node with this file name is not indexed; one whose file name begins with
    // the second is not attached under a parent.
    static UniChaine const kNomArticleInvalide;        // "ArticleInvalide.html"
    static UniChaine const kPrefixeArticleInexistant;  // "NUL_ArticleInexistant"
    // "definitions" -2, "locutions" -3, "conjugaison" -4, "synonymes" -5 (exact
    // comparison); 0 for any other name.
    static int LienDicoSelonNomOuvrage(nbk::ChaineN const &nom);
    // The converse; the empty string for any other number.
    static nbk::ChaineN NomOuvrageSelonLienDico(int numero);
};

// A node of a module's table. Title and file name are copied; children and parent
// are pointers into the same table (not owned), set when the tree is built.
class LIBPARLANCE_EXPORT NoeudGuideImpl : public NoeudGuide {
public:
    // The products a node belongs to; bit 0 marks this product's nodes.
    using Produits = int32_t;
    static constexpr Produits kProduitCourant = 1;

    // The root: number 0, no text, no flag, no product.
    NoeudGuideImpl() = default;
    // A table entry. The C string is not kept; the parent number is the number of
    // the parent entry (0 for a guide under the root) and serves only while the tree
    // is built.
    NoeudGuideImpl(int noArticle, int noParent, std::u16string_view titre, std::u16string_view nomFichier,
                   bool difficulte, bool multilingueSlmt, char const *nonGarde,
                   std::initializer_list<IdArticle> voirAussi, std::initializer_list<IdArticle> equivalents,
                   Produits produits);
    NoeudGuideImpl(NoeudGuideImpl const &) = default;
    NoeudGuideImpl(NoeudGuideImpl &&) = default;
    NoeudGuideImpl &operator=(NoeudGuideImpl const &) = default;
    NoeudGuideImpl &operator=(NoeudGuideImpl &&) = default;
    ~NoeudGuideImpl() override;

    NoeudGuide const *DonneDerniereFeuille(ContextePerso const &contexte) const override;
    NoeudGuide const *DonneFeuillePrecedente(ContextePerso const &contexte) const override;
    NoeudGuide const *DonneFeuilleSuivante(ContextePerso const &contexte) const override;
    NoeudGuide const *DonneGuidePrincipal() const override;
    int DonneNbFeuilles(ContextePerso const &contexte) const override;
    NoeudGuide const *DonneParent() const override { return parent; }
    NoeudGuide const *DonnePremiereFeuille(ContextePerso const &contexte) const override;
    NoeudGuide const *EnfantALIndex(ContextePerso const &contexte, int position) const override;
    bool EstDifficulte() const override { return difficulte; }
    bool EstValideSelonContexte(ContextePerso const &contexte) const override;
    int NbEnfants() const override { return static_cast<int>(enfants.size()); }
    int NbEnfantsAffichables(ContextePerso const &contexte) const override;
    int NoArticle() const override { return noArticle; }
    UniChaine const &NomFichier() const override { return nomFichier; }
    UniChaine const &Titre() const override { return titre; }

    virtual Produits DonneProduits() const { return produits; }
    virtual std::vector<IdArticle> const &VoirAussi() const { return voirAussi; }
    virtual std::vector<IdArticle> const &Equivalents() const { return equivalents; }

    // Appends the child and makes this node its parent.
    void AjouteEnfant(NoeudGuideImpl *enfant);
    // The child at that position, whether valid or not; nbk::exceptions::IndexHorsBorne
    // outside [0, NbEnfants()).
    NoeudGuideImpl const &EnfantALIndex(int position) const;
    bool EstMultilingueSlmt() const { return multilingueSlmt; }
    // The position of that node among the children, empty when it is not a child.
    std::optional<unsigned> TrouveIndex(NoeudGuide const *enfant) const;
    int NoParent() const { return noParent; }

private:
    friend class ArborescenceGuideImpl;

    int noArticle = 0;
    int noParent = 0;
    UniChaine titre;
    UniChaine nomFichier;
    bool difficulte = false;
    bool multilingueSlmt = false;
    std::vector<NoeudGuideImpl *> enfants;
    NoeudGuideImpl const *parent = nullptr;
    Produits produits = 0;
    std::vector<IdArticle> voirAussi;
    std::vector<IdArticle> equivalents;
};

// The engine's tree over a module's node table (not owned). Building links the
// table's entries in table order: every entry comes after its parent, depth first.
// The module's subclass supplies the operations the engine leaves abstract.
class LIBPARLANCE_EXPORT ArborescenceGuideImpl : public ArborescenceGuide {
public:
    // Keeps the table and builds the tree over its first nombre entries:
    // - an entry numbered 0, named "ArticleInvalide.html" or without bit 0 of its
    //   products is skipped;
    // - the number index keeps the first entry of each number; the file-name index
    //   lists every entry's number under its file name, in table order;
    // - an entry whose file name begins with "NUL_ArticleInexistant" is indexed but
    //   not linked;
    // - any other entry becomes a child of the nearest entry on the current path
    //   (from the root to the last linked entry) whose number is its parent number;
    //   when there is none, building stops there, that entry indexed but unlinked.
    // The entries' children and parents are reset first, so a table can be built
    // again.
    ArborescenceGuideImpl(NoeudGuideImpl *table, unsigned nombre);
    // Deletes the root and empties the indexes; the table's entries are kept, their
    // links to the deleted root cut.
    ~ArborescenceGuideImpl() override;

    NoeudGuide const *DonneGuidePrincipal(int noArticle) const override;
    // Only the node itself is tested in the context, not its ancestors.
    NoeudGuide const *DonneNoeudGuide(ContextePerso const &contexte, int noArticle) const override;
    using ArborescenceGuide::DonneNoeudGuide;
    // The title of the guide by subject of the article; empty when unknown.
    UniChaine DonneNomGuide(int noArticle) const override;
    NoeudGuide const *DonnePremiereFeuille(ContextePerso const &contexte) const override;
    NoeudGuide const &DonneRacine() const override { return *racine; }
    // The guides by subject: the root's children 0 (orthography) to 10 (points of
    // language); nbk::exceptions::IndexHorsBorne when the root has fewer children.
    NoeudGuide const &GuideOrthographe() const override { return racine->EnfantALIndex(0); }
    NoeudGuide const &GuideLexique() const override { return racine->EnfantALIndex(1); }
    NoeudGuide const &GuideGrammaire() const override { return racine->EnfantALIndex(2); }
    NoeudGuide const &GuideSyntaxe() const override { return racine->EnfantALIndex(3); }
    NoeudGuide const &GuidePonctuation() const override { return racine->EnfantALIndex(4); }
    NoeudGuide const &GuideStyle() const override { return racine->EnfantALIndex(5); }
    NoeudGuide const &GuideRedaction() const override { return racine->EnfantALIndex(6); }
    NoeudGuide const &GuideTypographie() const override { return racine->EnfantALIndex(7); }
    NoeudGuide const &GuidePhonetique() const override { return racine->EnfantALIndex(8); }
    NoeudGuide const &GuideHistorique() const override { return racine->EnfantALIndex(9); }
    NoeudGuide const &GuidePointsDeLangue() const override { return racine->EnfantALIndex(10); }
    // The root's child 11 when valid in the context; null with fewer children.
    NoeudGuide const *GuideFrancaisAnglais(ContextePerso const &contexte) const override;
    // The first number listed for the file name; 0 when the name is unknown.
    int TrouveNoArticle(UniChaine const &nomFichier) const override;
    // The node's lists, keeping in order the identifiers whose node the static
    // DonneNoeudGuide finds in the context; empty for an unknown number.
    std::vector<IdArticle> DonneVoirAussi(ContextePerso const &contexte, int noArticle) const override;
    std::vector<IdArticle> DonneEquivalents(ContextePerso const &contexte, int noArticle) const override;

    // Every number listed for the file name, in table order.
    virtual std::list<int> TrouveNosArticles(UniChaine const &nomFichier) const;

    // An article number that designates a guide article.
    static bool RegleActive(int noArticle) { return noArticle > 0; }

protected:
    // The indexes only: the subclass provides the root and the table itself.
    ArborescenceGuideImpl();

    // The node of that number, without the context test; null when unknown.
    NoeudGuideImpl const *TrouveNoeud(int noArticle) const;
    void ConstruisArborescence(unsigned nombre);

    std::unique_ptr<NoeudGuideImpl> racine;
    NoeudGuideImpl *table = nullptr;
    std::map<UniChaine, std::list<int>> indexNomsFichiers;
    std::map<int, unsigned> indexNumeros;

private:
    static std::vector<IdArticle> Filtre(ContextePerso const &contexte, std::vector<IdArticle> const &liste);
};
