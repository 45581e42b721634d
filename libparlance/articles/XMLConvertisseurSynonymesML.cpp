// The synonyms converter: the levels of a word's synonyms records, the see-also
// levels under its synonyms, the consolidation of the tree and its censorship.

#include <algorithm>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/Journalisation.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DonneesProximites.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

// A textual mark is kept provisionally: CorpsConv takes it back when the mark that follows it is
// refused, and TraiterMarquesSynSens spares it from the first-level filter.
constexpr int32_t kTypeTextuel = 4;
constexpr int32_t kTypeDomaine = 1;

// The kind of a level from the stored type byte of its group.
XMLGenerateurSynonymes::ElementAffichable TypePourOctet(uint8_t octet)
{
    // Bytes without a case of their own, 1 and unknown values included, become synonyms.
    // TraiteGroupeDeSens therefore tests the stored byte, not this kind, when it looks for a group
    // of type 1.
    switch (octet) {
    case 2:
        return XMLGenerateurSynonymes::kHyperonymes;
    case 3:
        return XMLGenerateurSynonymes::kHyponymes;
    case 5:
        return XMLGenerateurSynonymes::kEnsembles;
    case 6:
        return XMLGenerateurSynonymes::kAntonymes;
    case 7:
        return XMLGenerateurSynonymes::kConversifs;
    case 8:
        return XMLGenerateurSynonymes::kReversifs;
    case 9:
        return XMLGenerateurSynonymes::kNonP;
    case 10:
        return XMLGenerateurSynonymes::kElements;
    default:
        return XMLGenerateurSynonymes::kSynonymes;
    }
}

bool EstHypoOuHyper(int32_t type)
{
    return type == XMLGenerateurSynonymes::kHyponymes || type == XMLGenerateurSynonymes::kHyperonymes;
}

bool ADuContenu(XMLGenerateurSynonymesImpl::NivSyn const &niveau)
{
    // Marks, a title or see-also entries alone do not count as content, so a level that has
    // nothing else is dropped by the callers.
    return !niveau.syns.empty() || !niveau.sousNiveaux.empty();
}

// The synonyms of a level and the sub-synonyms of each.
int32_t NbSynsEtVariantes(XMLGenerateurSynonymesImpl::NivSyn const &niveau)
{
    // Two synonyms, one of them with three sub-synonyms, give 1 + 1 + 3 = 5. Sub-levels are left
    // out because each is counted when it is built itself.
    int32_t n = 0;
    for (auto const &syn : niveau.syns)
        n += 1 + static_cast<int32_t>(syn.sousSyns.size());
    return n;
}

} // namespace

UniChaine const XMLConvertisseurSynonymesML::kSeparateurBarreOblique(u"/");

XMLConvertisseurSynonymesML::XMLConvertisseurSynonymesML(MotResultatImpl **mot, InterfaceRovavoImpl *interfaceRovavo,
                                                         InterfaceRovavoML *interfaceML)
    : XMLConvertisseurOuvrageML(mot, interfaceRovavo, interfaceML)
{
}

XMLConvertisseurSynonymesML::~XMLConvertisseurSynonymesML() = default;

MotResultatImpl *XMLConvertisseurSynonymesML::_MotResultat() const
{
    return PreteMotResultat();
}

InterfaceRovavoImpl *XMLConvertisseurSynonymesML::_PreteInterfaceRovavo() const
{
    return PreteInterfaceRovavo();
}

std::unique_ptr<XMLGenerateurSynonymesImpl> XMLConvertisseurSynonymesML::DonneGenerateurSynonymes()
{
    // The base's plain pointer is cleared before ownership leaves, so the converter cannot go on
    // using a generator that now belongs to the caller. A second call gives null.
    MetsGenerateur(nullptr);
    return std::move(generateurSynonymes);
}

void XMLConvertisseurSynonymesML::MetsGenerateurSynonymes(std::unique_ptr<XMLGenerateurSynonymesImpl> nouveau)
{
    // The owning pointer and the base's plain one must name the same generator. Assigning here
    // destroys the previous one, so the plain pointer is refreshed straight after.
    generateurSynonymes = std::move(nouveau);
    MetsGenerateur(generateurSynonymes.get());
}

bool XMLConvertisseurSynonymesML::EstFrancais() const
{
    MotResultatImpl const *mot = _MotResultat();
    return mot && mot->DonneLangue() == eLangue::Francais;
}

// ---- Defaults of the hooks ----

std::shared_ptr<StructureSynGroupe> XMLConvertisseurSynonymesML::DonneGroupe(uint32_t numero)
{
    DonneesSynonymes const *donnees = DonneDonneesSynonymes();
    return donnees ? donnees->DonneGroupe(numero) : nullptr;
}

nbk::ListeC<uint32_t> XMLConvertisseurSynonymesML::Groupes(uint32_t noSens, int32_t groupe)
{
    // Checked before the cast below, so that the data is asked for one of its two group lists and
    // no other value.
    if (groupe != DonneesSynonymes::kGroupe0 && groupe != DonneesSynonymes::kGroupe1)
        return {};
    DonneesSynonymes const *donnees = DonneDonneesSynonymes();
    if (!donnees)
        return {};
    try {
        return donnees->DonneGroupes(static_cast<DonneesSynonymes::Groupe>(groupe), noSens);
    } catch (nbk::exceptions::Exception const &e) {
        // A record that cannot be read costs the article these groups and a log entry, not the
        // whole conversion: callers see an empty list, as for a sense without groups.
        Journalisation::AjouteEntree(DJournalisation(u"Synonymes"), NiveauErreur,
                                     ("Groupes illisibles pour la clé " + std::to_string(noSens) + " : " +
                                      to_string(e.MessageComplet()))
                                         .c_str());
        return {};
    }
}

// Asks what the module keeps first, then the data. A group reported as known is final even when
// its pointer is null: the data is not asked again. Otherwise the result points into the record
// that tenu holds, so the caller must keep tenu alive as long as it reads the group.
StructureSynGroupe const *XMLConvertisseurSynonymesML::TrouveGroupe(uint32_t numero,
                                                                  std::shared_ptr<StructureSynGroupe> &tenu)
{
    bool connu = false;
    if (StructureSynGroupe const *garde = GroupeGarde(numero, connu); connu)
        return garde;
    tenu = DonneGroupe(numero);
    return tenu.get();
}

// The span points either into a list the module keeps or into tampon, which is emptied and
// refilled. The caller has to keep tampon alive and unchanged while it walks the span.
std::span<uint32_t const> XMLConvertisseurSynonymesML::ListeGroupes(uint32_t noSens, int32_t groupe,
                                                                    std::vector<uint32_t> &tampon)
{
    if (std::vector<uint32_t> const *gardee = GroupesGardes(noSens, groupe))
        return *gardee;
    tampon.clear();
    for (uint32_t numero : Groupes(noSens, groupe))
        tampon.push_back(numero);
    return tampon;
}

std::optional<double> XMLConvertisseurSynonymesML::DonneProximite(uint32_t noSyn, uint32_t noMot)
{
    DonneesProximites const *proximites = DonneDonneesProximites();
    // Word number 0 means that the record names no word, so there is nothing to compare. The empty
    // optional keeps "unknown" apart from a proximity of 0.
    if (!proximites || noSyn == 0 || noMot == 0)
        return std::nullopt;
    return proximites->DonneProximiteEntreMots(noSyn, noMot);
}

UniChaine XMLConvertisseurSynonymesML::DonneFormeParNumero(uint32_t)
{
    return {};
}

std::unique_ptr<InterfaceRovavo_MotResultat> XMLConvertisseurSynonymesML::DonneMotParNumero(uint32_t)
{
    return nullptr;
}

int32_t XMLConvertisseurSynonymesML::DonneTraitFortFaible(InterfaceRovavo_MotResultat const &)
{
    return 0;
}

std::optional<XMLConvertisseurSynonymesML::LienMot> XMLConvertisseurSynonymesML::DonneLienMot(uint32_t noMot)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = DonneMotParNumero(noMot);
    // Without a usable word there is no link, and TraiteSyn then builds keys and a fragment from
    // the synonym's text. That is also the outcome with the default DonneMotParNumero, which finds
    // nothing.
    if (!mot || mot->EstVide())
        return std::nullopt;
    LienMot lien;
    lien.clePrimaire = mot->DonneClePrimaire(kClePrimaireMot);
    lien.clePrimaireFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    lien.fragmentEncoday = mot->DonneFragmentEncoday(false);
    lien.attributs = DonneTraitFortFaible(*mot);
    lien.frequence = mot->DonneFreqTotaleDuMot();
    lien.dicoPerso = mot->VientDeDicoPerso();
    return lien;
}

std::shared_ptr<XMLConvertisseurSynonymesML::LienMot const> XMLConvertisseurSynonymesML::DonneLienMotPartage(uint32_t noMot)
{
    // The synonym stores this pointer itself, so one link can serve several synonyms without
    // copying its keys and fragment.
    std::optional<LienMot> lien = DonneLienMot(noMot);
    return lien ? std::make_shared<LienMot const>(std::move(*lien)) : nullptr;
}

nbk::ChaineN const *XMLConvertisseurSynonymesML::DonneTexteParForme(uint32_t)
{
    // Null sends TraiteSyn to DonneChaineSyn, which composes the text from the record.
    return nullptr;
}

XMLGenerateurSynonymes::ElementAffichable XMLConvertisseurSynonymesML::TypeGroupe(StructureSynGroupe const &groupe)
{
    return TypePourOctet(groupe.type);
}

bool XMLConvertisseurSynonymesML::MarquesSensPremierNiveauSeulement()
{
    return false;
}

bool XMLConvertisseurSynonymesML::EstMotDicoPerso(uint32_t)
{
    return false;
}

bool XMLConvertisseurSynonymesML::AfficheMarquePremierNiveau(Marque const &marque)
{
    // Applies to the headword's marks, and to a sense's marks when
    // MarquesSensPremierNiveauSeulement says so.
    return marque.type != kTypeDomaine && !marque.cacheePremierNiveau;
}

bool XMLConvertisseurSynonymesML::AfficheSyn(nbk::ChaineN const &)
{
    return true;
}

bool XMLConvertisseurSynonymesML::AfficheMarquesNeutreSlmt()
{
    if (!generateurSynonymes)
        return false;
    // The option is read again at each call. A missing option counts as "show every mark".
    UniChaine const *valeur = generateurSynonymes->DonneOptions().DonneValeur(kOptionAffichageSynsMarque);
    return valeur && *valeur == kOptionAffichageSynsMarqueNeutreSeulement;
}

bool XMLConvertisseurSynonymesML::CensureActive() const
{
    return generateurSynonymes && generateurSynonymes->CensureActive();
}

// ---- The body ----

void XMLConvertisseurSynonymesML::CorpsConv()
{
    XMLGenerateurSynonymesImpl *generateur = generateurSynonymes.get();
    if (!generateur)
        return;
    // Done before the test on the record, so a word without a synonyms record still leaves a
    // generator marked as converted, with no senses.
    generateur->MetsConverti();
    generateur->MetsEnveloppeSuperSensTitre(true);

    // Lowered once here because TraiteSyn compares them with the lowered text of each synonym.
    formesExclues = DonneFormesExclues();
    for (nbk::ChaineN &forme : formesExclues)
        forme.Minusculise();
    if (!structureMot)
        return;

    Marques &marques = generateur->PreteMarques();
    // Marks are kept in record order with two corrections. A follower mark is dropped when nothing
    // stands before it. A refused mark also removes a textual mark just before it: textual, then
    // refused, leaves nothing, while plain, textual, refused leaves the plain mark alone.
    for (uint16_t noMarque : structureMot->marques) {
        Marque const marque = DonneMarque(noMarque);
        if (AfficheMarquePremierNiveau(marque)) {
            if (!(marque.suiveuse && marques.empty()))
                marques.push_back(marque);
        } else if (!marques.empty() && marques.back().type == kTypeTextuel) {
            marques.pop_back();
        }
    }
    // An antonyms page shows no headword marks. They are cleared before TraiteMarques, which thus
    // receives the empty list.
    if (generateur->EstAntonymes())
        marques.clear();
    TraiteMarques(marques, true);
    generateur->MetsNbSens(structureMot->nombre);

    for (std::shared_ptr<StructureSynSuperSens> const &superSens : structureMot->superSens)
        if (superSens)
            generateur->PreteSuperSens().push_back(CreeNiveauSuperSens(*superSens));
    // Senses that stand outside the super-senses share one untitled super-sense, placed after the
    // titled ones.
    if (!structureMot->sens.EstVide()) {
        auto superSens = std::make_shared<SynSuperSens>();
        TraiterListeSens(structureMot->sens, *superSens);
        generateur->PreteSuperSens().push_back(superSens);
    }
    // Runs last: it moves synonyms between levels, sorts them and sets separators, which needs the
    // finished tree.
    ConsolideNiveaux();
}

std::shared_ptr<XMLConvertisseurSynonymesML::SynSuperSens>
XMLConvertisseurSynonymesML::CreeNiveauSuperSens(StructureSynSuperSens const &structure)
{
    auto superSens = std::make_shared<SynSuperSens>();
    superSens->titre = UniChaine(structure.libelle);
    TraiteChaine(superSens->titre);
    TraiteSuperSensUnilingue(structure, *superSens);
    // Our records hold a super-sense's groups directly: they make one sense, whose
    // entries are labelled with the groups' own labels.
    auto sens = std::make_shared<NivSyn>();
    // State left by an earlier sense must not leak in: see-also entries would be shown under the
    // wrong sense, and antonyms would join a holder that belongs to another one.
    entreesVoirAussi.clear();
    etiquetteAntonymes = UniChaine();
    porteurAntonymes.reset();
    // These groups come without a number, so unlike those of a sense they do not pass through
    // GroupeAPlacer and are not recorded as placed.
    for (std::shared_ptr<StructureSynGroupe> const &groupe : structure.groupes)
        if (groupe)
            TraiteGroupeDeSens(UniChaine(groupe->libelle), *groupe, *sens);
    TraiterMarquesSynSens(*sens);
    TraiteVoirAussi(*sens, entreesVoirAussi, XMLGenerateurSynonymes::kHyponymes);
    std::shared_ptr<NivSyn> niveau = sens;
    // A bare wrapper around a single level is replaced by that level, which saves the page a
    // nesting step that shows nothing. With two sub-levels, or with a title, the wrapper stays.
    if (sens->titre.EstVide() && sens->marques.empty() && sens->syns.empty() && sens->sousNiveaux.size() == 1)
        niveau = sens->sousNiveaux.front();
    if (ADuContenu(*niveau))
        superSens->niveaux.push_back(niveau);
    return superSens;
}

void XMLConvertisseurSynonymesML::TraiterListeSens(nbk::ListeC<std::shared_ptr<StructureSynSens>> const &sens,
                                                   SynSuperSens &superSens)
{
    bool const premierNiveau = MarquesSensPremierNiveauSeulement();
    for (std::shared_ptr<StructureSynSens> const &s : sens) {
        if (!s)
            continue;
        std::shared_ptr<NivSyn> niveau = CreeNiveauSens(*s, premierNiveau);
        // A sense whose groups were all refused, censored or empty leaves no level behind.
        if (niveau && ADuContenu(*niveau))
            superSens.niveaux.push_back(niveau);
    }
}

std::shared_ptr<XMLConvertisseurSynonymesML::NivSyn>
XMLConvertisseurSynonymesML::CreeNiveauSens(StructureSynSens const &sens, bool premierNiveauSeulement)
{
    // Holds the number of the sense while its level is built, and goes back to -1 before the
    // method returns.
    sensCourant = static_cast<int32_t>(sens.numero);
    auto niveau = std::make_shared<NivSyn>();
    niveau->type = XMLGenerateurSynonymes::kSynonymes;
    if (std::shared_ptr<InfoSensSyn> const info = DonneInfoSens(sens.numero)) {
        niveau->titre = UniChaine(info->libelle);
        TraiteChaine(niveau->titre);
        // The marks are read before the groups because they may set the level's censorship, which
        // CreeNiveauGroupe copies from its parent.
        TraiterListeMarque(*niveau, info->marques, premierNiveauSeulement);
    }
    TraiterListeGroupeAvecEtiquette(sens.groupes, *niveau);
    TraiteSynSensUnilingue(sens, *niveau);
    TraiterMarquesSynSens(*niveau);
    // Comes after all the groups of the sense, since an entry is dropped when one of its groups
    // has been placed meanwhile. It leaves entreesVoirAussi empty on every path, ready for the
    // next sense.
    TraiteVoirAussi(*niveau, entreesVoirAussi, XMLGenerateurSynonymes::kHyponymes);
    std::shared_ptr<NivSyn> resultat = niveau;
    // The same unwrapping as for a super-sense. A see-also level added just above counts as a
    // sub-level, so a sense with one group and one see-also level keeps its wrapper.
    if (niveau->titre.EstVide() && niveau->marques.empty() && niveau->syns.empty() && niveau->sousNiveaux.size() == 1)
        resultat = niveau->sousNiveaux.front();
    sensCourant = -1;
    return resultat;
}

void XMLConvertisseurSynonymesML::TraiterMarquesSynSens(NivSyn &niveau)
{
    if (niveau.marques.empty())
        return;
    // Removes the marks hidden at the first level, textual ones excepted, and those the headword's
    // record already carries, which would otherwise be repeated under the senses.
    niveau.marques.remove_if([this](Marque const &m) {
        if (m.cacheePremierNiveau && m.type != kTypeTextuel)
            return true;
        if (structureMot)
            for (uint16_t n : structureMot->marques)
                if (n == m.noMarque)
                    return true;
        return false;
    });
    if (ADuContenu(niveau))
        TraiteMarques(niveau.marques, false);
}

void XMLConvertisseurSynonymesML::TraiterListeMarque(NivSyn &niveau, nbk::ListeC<uint16_t> const &marques,
                                                     bool premierNiveauSeulement)
{
    for (uint16_t noMarque : marques) {
        // Counted before the filter: reading a mark is enough to tell TraiteSynVoirAussiHyperHypo
        // and CompteVoirAussiGroupes that a level must not be kept for other articles.
        ++nbMarquesLues;
        Marque const marque = DonneMarque(noMarque);
        if (premierNiveauSeulement && !AfficheMarquePremierNiveau(marque))
            continue;
        if (XMLGenerateurOuvrageImpl::EstMarqueCensure(marque))
            niveau.censure = true;
        niveau.marques.push_back(marque);
    }
}

// Builds the level of one group with its synonyms and child groups. The result is not null: a
// refused group gives a level with a title and a kind but no synonyms, which the callers recognise
// by its lack of content and drop.
std::shared_ptr<XMLConvertisseurSynonymesML::NivSyn>
XMLConvertisseurSynonymesML::CreeNiveauGroupe(StructureSynGroupe const &groupe, NivSyn &parent)
{
    // The group's own number is not stored in the record: its place in the
    // article is kept by the address of the record the data handed out.
    auto niveau = std::make_shared<NivSyn>();
    niveau->titre = UniChaine(groupe.libelle);
    TraiteChaine(niveau->titre);
    niveau->censure = parent.censure;
    TraiteGroupeUnilingue(groupe, *niveau);
    niveau->type = TypeGroupe(groupe);

    XMLGenerateurSynonymesImpl *generateur = generateurSynonymes.get();
    bool const antonyme = XMLGenerateurSynonymes::EstTypeAntonyme(niveau->type);
    // The two flags are equal when the group is on the wrong page: an antonym group on a synonyms
    // page (true, true) or another group on an antonyms page (false, false). Both give an empty
    // level.
    if (!generateur || antonyme == generateur->EstSynonymes())
        return niveau;
    if (!groupe.marques.EstVide() && AfficheMarquesNeutreSlmt())
        return niveau;
    // Cyclic or damaged data: deeper or larger than any real tree.
    if (profondeurGroupes >= kProfondeurMax || nbGroupesConstruits >= kMaxGroupes) {
        // The cut is counted, so that a level shortened by the limits is not kept and handed to
        // other articles as if complete.
        ++nbCoupures;
        return niveau;
    }
    // Records the greatest depth reached. The see-also code resets it before building a level and
    // reads from it how deep that level went.
    profondeurVue = std::max(profondeurVue, profondeurGroupes);
    ++nbGroupesConstruits;

    ++profondeurGroupes;
    // TraiteSynVoirAussi reads the top of this stack to learn the kind of group whose synonyms are
    // being built. The stack and the depth must both be restored before returning, so no return
    // may be added between here and the end.
    pileTypes.Ajoute(niveau->type);
    niveau->provenance = parent.provenance;
    TraiterListeMarque(*niveau, groupe.marques, false);
    TraiterListeSynsMarques(groupe.synsMarques, niveau);
    // A level built for a see-also stops at its own synonyms and marked lists. Following child
    // groups as well could draw in a large part of the dictionary under one synonym.
    if (!EstEnTraitementVoirAussi())
        TraiterListeGroupe(groupe.groupes, *niveau);
    AjouteTotalSelonType(*niveau);
    // A censored level is added and then taken back, so the totals match what the page shows. The
    // lists placed in sub-levels do the same for themselves in TraiterListeSynsMarques.
    if (niveau->censure && CensureActive())
        DiminueTotalSelonType(*niveau);
    pileTypes.EnleveDernier();
    --profondeurGroupes;
    return niveau;
}

// Registers the group as used, then finds its record. Null means a missing record or a group that
// is already one of its own ancestors: on the path 12, 40 an entry 12 is refused, which stops the
// loop. The same group in two separate branches is allowed, since the callers take each number off
// the path when its level is done.
StructureSynGroupe const *XMLConvertisseurSynonymesML::GroupeAPlacer(uint32_t numero,
                                                                   std::shared_ptr<StructureSynGroupe> &tenu)
{
    if (EstEnTraitementVoirAussi())
        voirAussiEnCours.Insere(numero);
    else
        groupesPlaces.Insere(numero);
    if (std::find(cheminGroupes.begin(), cheminGroupes.end(), numero) != cheminGroupes.end())
        return nullptr;
    return TrouveGroupe(numero, tenu);
}

void XMLConvertisseurSynonymesML::TraiterListeGroupe(nbk::ListeC<StructureSynSens::InfoGroupeSyn> const &groupes,
                                                     NivSyn &parent)
{
    for (StructureSynSens::InfoGroupeSyn const &entree : groupes) {
        std::shared_ptr<StructureSynGroupe> tenu;
        StructureSynGroupe const *const groupe = GroupeAPlacer(entree.numero, tenu);
        if (!groupe)
            continue;
        // The number stays on the path just while its own sub-tree is built, so that GroupeAPlacer
        // can detect a loop below it.
        cheminGroupes.push_back(entree.numero);
        std::shared_ptr<NivSyn> niveau = CreeNiveauGroupe(*groupe, parent);
        cheminGroupes.pop_back();
        // A label on the entry replaces the group's own title; without one, the group's title
        // stays.
        if (!entree.libelle.EstVide()) {
            niveau->titre = UniChaine(entree.libelle);
            TraiteChaine(niveau->titre);
        }
        // Below hyponyms or hyperonyms each child takes the kind of its parent, so a whole branch
        // keeps one kind.
        if (EstHypoOuHyper(parent.type) && parent.type != niveau->type)
            niveau->type = parent.type;
        if ((niveau->censure || parent.censure) && CensureActive())
            continue;
        if (!ADuContenu(*niveau))
            continue;
        parent.sousNiveaux.push_back(niveau);
        // In French, the sub-levels of a hyponym or hypernym level that has synonyms of its own
        // become its next siblings. A parent P holding H, which holds H1 and H2, ends up with H,
        // H1, H2 in that order, and H keeps its synonyms.
        if (EstFrancais() && EstHypoOuHyper(niveau->type) && niveau->type != parent.type && !niveau->syns.empty() &&
            !niveau->sousNiveaux.empty()) {
            for (auto const &enfant : niveau->sousNiveaux)
                parent.sousNiveaux.push_back(enfant);
            niveau->sousNiveaux.clear();
        }
    }
}

void XMLConvertisseurSynonymesML::TraiterListeGroupeAvecEtiquette(
    nbk::ListeC<StructureSynSens::InfoGroupeSyn> const &groupes, NivSyn &sens)
{
    // The label and the holder belong to one sense: each sense starts without them, and
    // TraiteGroupeDeSens sets them as it meets the groups.
    etiquetteAntonymes = UniChaine();
    porteurAntonymes.reset();
    for (StructureSynSens::InfoGroupeSyn const &entree : groupes) {
        std::shared_ptr<StructureSynGroupe> tenu;
        StructureSynGroupe const *const groupe = GroupeAPlacer(entree.numero, tenu);
        if (!groupe)
            continue;
        cheminGroupes.push_back(entree.numero);
        TraiteGroupeDeSens(UniChaine(entree.libelle), *groupe, sens);
        cheminGroupes.pop_back();
    }
}

void XMLConvertisseurSynonymesML::TraiteGroupeDeSens(UniChaine libelle, StructureSynGroupe const &groupe,
                                                     NivSyn &sens)
{
    std::shared_ptr<NivSyn> niveau = CreeNiveauGroupe(groupe, sens);
    TraiteChaine(libelle);
    // Here the label given replaces the group's title even when it is empty, unlike in
    // TraiterListeGroupe.
    niveau->titre = libelle;
    // The label has to be noted before the empty test below. On an antonyms page a type 1 group
    // comes back empty, yet its label must still head the antonym groups that follow it.
    if (groupe.type == 1) {
        etiquetteAntonymes = libelle;
        porteurAntonymes.reset();
    }
    if (niveau->Cardinalite() == 0)
        return;
    if (XMLGenerateurSynonymes::EstTypeAntonyme(niveau->type) && generateurSynonymes &&
        generateurSynonymes->EstAntonymes()) {
        // Antonym groups that follow the same type 1 group share one holder, created on first
        // need. Group A, two antonym groups, group B, one antonym group give a holder titled A
        // with two levels and a holder titled B with one.
        if (!porteurAntonymes) {
            porteurAntonymes = std::make_shared<NivSyn>();
            porteurAntonymes->titre = etiquetteAntonymes;
            porteurAntonymes->type = XMLGenerateurSynonymes::kSynonymes;
            sens.sousNiveaux.push_back(porteurAntonymes);
        }
        porteurAntonymes->sousNiveaux.push_back(niveau);
    } else if (niveau->titre.EstVide() && niveau->syns.empty() && niveau->type == XMLGenerateurSynonymes::kSynonymes) {
        for (auto const &enfant : niveau->sousNiveaux)
            sens.sousNiveaux.push_back(enfant);
    } else {
        sens.sousNiveaux.push_back(niveau);
    }
}

void XMLConvertisseurSynonymesML::TraiterListeSynsMarques(
    nbk::ListeC<std::shared_ptr<StructureSynsMarques>> const &listes, std::shared_ptr<NivSyn> const &niveau)
{
    // Counts the lists that gave content. The first unmarked list fills the level itself and the
    // others get a sub-level each: unmarked, marked, unmarked gives the level's own synonyms and
    // two sub-levels. An empty first list is not counted, so the next unmarked one can still fill
    // the level.
    int retenues = 0;
    for (std::shared_ptr<StructureSynsMarques> const &liste : listes) {
        if (!liste)
            continue;
        if (!liste->marques.EstVide() && AfficheMarquesNeutreSlmt())
            continue;
        bool const nouveau = retenues > 0 || !liste->marques.EstVide();
        std::shared_ptr<NivSyn> cible = nouveau ? std::make_shared<NivSyn>() : niveau;
        if (nouveau) {
            cible->type = niveau->type;
            cible->provenance = niveau->provenance;
        }
        // When the target is the level itself the list has no marks, so nothing is added to it
        // here.
        TraiterListeMarque(*cible, liste->marques, false);
        TraiterListeSyns(liste->syns, cible->syns);
        TraiterSousGroupesSynonymes(*liste, cible, niveau->censure || cible->censure);
        if (!ADuContenu(*cible))
            continue;
        // Synonyms put into the level itself are counted by CreeNiveauGroupe; counting them here
        // too would double them.
        if (nouveau) {
            AjouteTotalSelonType(*cible);
            if ((cible->censure || niveau->censure) && CensureActive())
                DiminueTotalSelonType(*cible);
            else
                niveau->sousNiveaux.push_back(cible);
        }
        ++retenues;
    }
}

void XMLConvertisseurSynonymesML::TraiterSousGroupesSynonymes(StructureSynsMarques const &liste,
                                                              std::shared_ptr<NivSyn> const &niveau, bool censure)
{
    // The marked sub-lists of our records are the groups of the list.
    if (profondeurGroupes >= kProfondeurMax) {
        ++nbCoupures;
        return;
    }
    profondeurVue = std::max(profondeurVue, profondeurGroupes);
    ++profondeurGroupes;
    for (std::shared_ptr<StructureSynGroupe> const &groupe : liste.groupes) {
        if (!groupe)
            continue;
        auto sous = std::make_shared<NivSyn>();
        sous->type = niveau->type;
        sous->provenance = niveau->provenance;
        TraiterListeMarque(*sous, groupe->marques, false);
        // The synonyms of all the sub-lists of one group are gathered in a single level, while the
        // groups nested in those sub-lists become levels below it.
        for (std::shared_ptr<StructureSynsMarques> const &sousListe : groupe->synsMarques) {
            if (!sousListe)
                continue;
            TraiterListeSyns(sousListe->syns, sous->syns);
            TraiterSousGroupesSynonymes(*sousListe, sous, sous->censure);
        }
        if (!ADuContenu(*sous))
            continue;
        // The caller's censorship is applied after the nested levels are built, and before the
        // totals, which depend on it.
        if (censure)
            sous->censure = true;
        AjouteTotalSelonType(*sous);
        if ((sous->censure || niveau->censure) && CensureActive())
            DiminueTotalSelonType(*sous);
        else
            niveau->sousNiveaux.push_back(sous);
    }
    --profondeurGroupes;
}

void XMLConvertisseurSynonymesML::TraiterListeSyns(nbk::ListeC<std::shared_ptr<StructureSyn>> const &structures,
                                                   ListeSyns &syns)
{
    // The records live apart from one another, each behind a list node, and
    // so do the words they name: while one synonym is built, the record three
    // ahead is fetched, the word two ahead is looked up where the module
    // keeps it, and what the next one's word points to is fetched, so that
    // each arrives by the time it is read.
    // A see-also level built under one of these synonyms fills a list of its
    // own: the list filled here is followed again once it is done.
    struct Suivi {
        // Saves which list is being followed and its word numbers, and puts them back on every way
        // out, an exception included. The saved values are taken before the lines below replace
        // them.
        XMLConvertisseurSynonymesML &convertisseur;
        ListeSyns const *liste;
        std::vector<uint32_t> nos;
        ~Suivi()
        {
            convertisseur.listeRemplie = liste;
            convertisseur.nosListeRemplie.swap(nos);
        }
    } suivi{*this, listeRemplie, std::move(nosListeRemplie)};
    listeRemplie = &syns;
    // The vector was just moved from, so its content is unspecified until it is cleared.
    nosListeRemplie.clear();
    // The list may already hold synonyms, because several sub-lists can fill the same one. Their
    // numbers must be known for ListeContientMot to find them.
    for (Syn const &syn : syns)
        nosListeRemplie.push_back(syn.noMot);

    auto const fin = structures.end();
    // Advancing stops at the end, so lists of fewer than four records need no special case: with a
    // single record, the three look-ahead positions all equal the end.
    auto avance = [&fin](auto position) { return position == fin ? fin : std::next(position); };
    auto suivant = avance(structures.begin());
    auto deuxieme = avance(suivant);
    auto troisieme = avance(deuxieme);
    for (auto it = structures.begin(); it != fin; ++it) {
        if (troisieme != fin && *troisieme) {
            // Fetching ahead is a hint that changes no result. One request is made per 64 bytes,
            // so that a record longer than that is covered as well.
            char const *const enregistrement = reinterpret_cast<char const *>(troisieme->get());
            for (std::size_t ligne = 0; ligne < sizeof(StructureSyn); ligne += 64)
                __builtin_prefetch(enregistrement + ligne);
        }
        if (deuxieme != fin && *deuxieme)
            PrepareSyn(**deuxieme, false);
        if (suivant != fin && *suivant)
            PrepareSyn(**suivant, true);
        // Null records are skipped, and the others are treated in record order.
        if (*it)
            TraiteSyn(**it, syns);
        suivant = deuxieme;
        deuxieme = troisieme;
        troisieme = avance(troisieme);
    }
}

bool XMLConvertisseurSynonymesML::ListeContientMot(ListeSyns const &syns, uint32_t noMot) const
{
    // The numbers mirror one list, recognised by its address. Any other list is searched record by
    // record, which gives the same answer more slowly.
    if (&syns == listeRemplie) {
        // No early exit: the loop is one comparison per number, side by side.
        bool trouve = false;
        for (uint32_t no : nosListeRemplie)
            trouve |= no == noMot;
        return trouve;
    }
    return std::any_of(syns.begin(), syns.end(), [noMot](Syn const &s) { return s.noMot == noMot; });
}

// Composes the text shown and, in forme, the bare form of the word. The record's displayed form
// comes first, then the form found by word number, then the record's own form. With prefix "x",
// form "y" and suffix "z" the result is "xyz" while forme stays "y". The result is empty when none
// of them gives any text.
UniChaine XMLConvertisseurSynonymesML::DonneChaineSyn(StructureSyn const &structure, UniChaine &forme)
{
    forme = DonneFormeParNumero(structure.noMot);
    UniChaine affichee = structure.formeAffichee.EstVide() ? forme : UniChaine(structure.formeAffichee);
    if (affichee.EstVide() && !structure.forme.EstVide())
        affichee = UniChaine(structure.forme);
    UniChaine texte = structure.prefixe.EstVide() && structure.suffixe.EstVide()
                          ? std::move(affichee)
                          : UniChaine(structure.prefixe) + affichee + UniChaine(structure.suffixe);
    TraiteChaine(texte);
    TraiteChaine(forme);
    // Only the text shown has its apostrophes normalised; forme, which goes into the word's
    // identity fragment, does not.
    NormaliseApostrophes(texte, nullptr, u'\u2019');
    return texte;
}

std::shared_ptr<CleTriSynonyme const> XMLConvertisseurSynonymesML::FaisCleTriForme(UniChaine forme)
{
    if (!generateurSynonymes)
        return nullptr;
    // The text DonneChaineSyn makes of a synonym shown by its word's form.
    TraiteChaine(forme);
    NormaliseApostrophes(forme, nullptr, u'\u2019');
    return generateurSynonymes->FaisCleTri(T(forme));
}

void XMLConvertisseurSynonymesML::Joins(ListeSyns &syns, ListeSyns &construit)
{
    // The number is read before the splice, which empties construit. Any synonym added to the
    // followed list has to come through here, or ListeContientMot would miss it.
    if (&syns == listeRemplie)
        nosListeRemplie.push_back(construit.front().noMot);
    syns.splice(syns.end(), construit);
}

// Turns one record into a synonym and joins it to the list. Each early return drops the synonym
// without touching the list, because it lives in construit until the end. The filters that need
// just the text and the number come first, before any link is made.
void XMLConvertisseurSynonymesML::TraiteSyn(StructureSyn const &structure, ListeSyns &syns)
{
    if (!AccepteSyn(structure, syns))
        return;
    XMLGenerateurSynonymesImpl *generateur = generateurSynonymes.get();
    // Made in a node of its own, joined to the list at the end: a synonym
    // has many fields, and moving it into the list would build each again.
    ListeSyns construit(1);
    Syn &syn = construit.front();
    UniChaine forme;
    UniChaine texte;
    // Most synonyms are shown by their word's form, whose text the module may
    // keep: it is then neither looked up nor normalised again.
    nbk::ChaineN const *parForme = structure.noMot != 0 && structure.formeAffichee.EstVide() &&
                                           structure.prefixe.EstVide() && structure.suffixe.EstVide()
                                       ? DonneTexteParForme(structure.noMot)
                                       : nullptr;
    if (parForme && !parForme->EstVide()) {
        syn.mot = *parForme;
    } else {
        // From here on, a non-null parForme means that texte and forme are still empty, and the
        // code below composes them if it needs them.
        parForme = nullptr;
        texte = DonneChaineSyn(structure, forme);
        if (texte.EstVide())
            return;
        syn.mot = T(texte);
    }
    if (!formesExclues.EstVide()) {
        nbk::ChaineN minuscules = syn.mot;
        minuscules.Minusculise();
        for (nbk::ChaineN const &exclue : formesExclues)
            if (exclue == minuscules)
                return;
    }
    if (!AfficheSyn(syn.mot))
        return;
    // A space or a slash makes it several words: it then gets no keys from its text, and its
    // fragment is built from the whole text instead of the bare form.
    syn.multiMot = syn.mot.Prete().find_first_of(u" /") != std::u16string_view::npos;
    for (uint32_t exclu : synsExclus)
        if (exclu == structure.noMot)
            return;
    syn.noMot = structure.noMot;
    // The counting path must apply the same filters as the full one, or the number announced by a
    // see-also entry would differ from what it opens.
    if (compteVoirAussi) {
        // Only whether the word is listed matters: its link is not made.
        int32_t const intensite = generateur ? generateur->DonneIntensite() : Syn::kToute;
        if (structure.noMot != 0 && intensite >= Syn::kFaible && intensite <= Syn::kForte)
            if (std::shared_ptr<LienMot const> const lien = DonneLienMotPartage(structure.noMot))
                syn.attributs = lien->attributs;
        TraiteSynUnilingue(structure, syn, syns);
        if (generateur && !syn.EstIntensite(generateur->DonneIntensite()))
            return;
        Joins(syns, construit);
        return;
    }

    MotResultatImpl const *vedette = _MotResultat();
    eLangue const langue = vedette ? vedette->DonneLangue() : eLangue::Invalide;
    // Keys for a synonym that has no dictionary word behind it: they come from the text and a
    // language mask with the single bit of the headword's language. For several words they stay
    // empty.
    auto clesAmbigues = [&] {
        if (syn.multiMot)
            return;
        MotResultatAmbi const ambigu(texte, UniChaine(), UniChaine(), 0, static_cast<typeMotRes>(4),
                                     1u << static_cast<uint32_t>(langue));
        syn.clePrimaire = ambigu.DonneClePrimaire(kClePrimaireMot);
        syn.clePrimaireFlexion = ambigu.DonneClePrimaire(kClePrimaireFormeFlechie);
    };
    // The fragment takes its language, dictionary and inflection numbers from the headword, so it
    // depends on the article. That is why both callers below also increase nbSynsSelonVedette.
    auto fragmentUniversel = [&] {
        IdentificateurMotUniversel const identificateur(
            langue, vedette ? vedette->IdentDico() : nbk::ChaineN(), 0, 0, UniChaine(), syn.multiMot ? texte : forme,
            UniChaine(), UniChaine(), texte, 0, 0, vedette ? vedette->NosFlexions() : nbk::ListeC<unsigned char>());
        syn.fragmentEncoday = identificateur.FragmentEncoday();
    };
    if (structure.noMot == 0) {
        if (!syn.multiMot)
            forme = texte;
        clesAmbigues();
        fragmentUniversel();
        ++nbSynsSelonVedette;
    } else {
        TraiteSynProximite(structure, syn);
        std::shared_ptr<LienMot const> lien = DonneLienMotPartage(structure.noMot);
        if (!lien) {
            // The text came from the module, so texte and forme were not composed earlier. The
            // keys and the fragment need them now.
            if (parForme)
                texte = DonneChaineSyn(structure, forme);
            clesAmbigues();
            fragmentUniversel();
            ++nbSynsSelonVedette;
        } else {
            // The fields are copied out before the link is moved into the synonym, which leaves
            // the local pointer null.
            syn.attributs = lien->attributs;
            syn.dicoPerso = lien->dicoPerso;
            syn.lien = std::move(lien);
        }
        // Either source is enough: the link's flag or the module's answer for the word number.
        syn.dicoPerso = syn.dicoPerso || EstMotDicoPerso(structure.noMot);
    }
    // Most synonyms have none of these: an empty text stays empty.
    if (!structure.contexte.EstVide()) {
        syn.contexte = UniChaine(structure.contexte);
        TraiteChaine(syn.contexte);
    }
    if (!structure.prefixe.EstVide()) {
        syn.prefixe = UniChaine(structure.prefixe);
        TraiteChaine(syn.prefixe);
    }
    if (!structure.suffixe.EstVide()) {
        syn.suffixe = UniChaine(structure.suffixe);
        TraiteChaine(syn.suffixe);
    }
    syn.noSens = static_cast<int32_t>(structure.cleGroupes);
    syn.frequence = static_cast<int32_t>(structure.valeurB);
    TraiteSynUnilingue(structure, syn, syns);
    // Tested once the attributes are known and TraiteSynUnilingue has had its turn, since both may
    // bear on the intensity.
    if (generateur && !syn.EstIntensite(generateur->DonneIntensite()))
        return;
    // See-also groups are expensive to build, so they are looked for once the synonym has passed
    // all the filters.
    TraiteSynVoirAussi(structure, syn);
    Joins(syns, construit);
}

void XMLConvertisseurSynonymesML::TraiteSynProximite(StructureSyn const &structure, Syn &syn)
{
    MotResultatImpl const *vedette = _MotResultat();
    // Relevance is measured against the headword's number, so a headword without a positive one
    // leaves the field as it was.
    if (!vedette || vedette->NoMot() <= 0)
        return;
    if (std::optional<double> const p = DonneProximite(structure.noMot, static_cast<uint32_t>(vedette->NoMot()))) {
        syn.pertinence = *p;
        // A relevance found makes the synonym specific to this headword; the level around it is
        // then not kept for other articles.
        ++nbSynsSelonVedette;
    }
}

// ---- Totals ----

void XMLConvertisseurSynonymesML::AjouteTotalSelonType(NivSyn const &niveau)
{
    _AjouteTotalSelonType(niveau.type, NbSynsEtVariantes(niveau));
}

void XMLConvertisseurSynonymesML::DiminueTotalSelonType(NivSyn const &niveau)
{
    _DiminueTotalSelonType(niveau.type, NbSynsEtVariantes(niveau));
}

void XMLConvertisseurSynonymesML::_AjouteTotalSelonType(int32_t type, int32_t n)
{
    // Levels built for a see-also stay out of the page's totals. AttacheVoirAussi counts their
    // words separately.
    if (!EstEnTraitementVoirAussi() && generateurSynonymes)
        generateurSynonymes->AjouteTotal(type, n);
}

void XMLConvertisseurSynonymesML::_DiminueTotalSelonType(int32_t type, int32_t n)
{
    if (!EstEnTraitementVoirAussi() && generateurSynonymes)
        generateurSynonymes->DiminueTotal(type, n);
}

bool XMLConvertisseurSynonymesML::ListeMarquesEstVide(Marques const &marques) const
{
    // With censorship on, any mark makes the list count as filled, so a level that carries one is
    // not merged into its parent. With it off, a list holding only negligible marks counts as
    // empty and the merge can go on.
    if (CensureActive())
        return marques.empty();
    return std::all_of(marques.begin(), marques.end(), [](Marque const &m) { return m.negligeable; });
}

// ---- See-also ----

void XMLConvertisseurSynonymesML::TraiteSynVoirAussi(StructureSyn const &structure, Syn &syn)
{
    // Levels built for a see-also carry none of their own.
    if (EstEnTraitementVoirAussi())
        return;
    MotResultatImpl const *vedette = _MotResultat();
    // A synonym that names the headword itself would lead back to this article, so it gets no
    // see-also.
    if (vedette && static_cast<int64_t>(structure.noMot) == vedette->NoMotRepresentant())
        return;
    // Only the list the level's kind uses is read: every synonym of every
    // article comes here.
    int32_t const type = pileTypes.Dernier();
    if (type == XMLGenerateurSynonymes::kSynonymes) {
        if (!syn.prefixe.EstVide() || !syn.suffixe.EstVide())
            return;
        // Declared before the span because the span may point into it, and it is read again when
        // the entry is filled.
        std::vector<uint32_t> tampon;
        std::span<uint32_t const> const hyponymes = ListeGroupes(structure.cleGroupes, DonneesSynonymes::kGroupe0, tampon);
        if (hyponymes.empty())
            return;
        // A word already among the sense's entries is not counted again.
        for (VoirAussi const &entree : entreesVoirAussi)
            if (entree.clePrimaire == syn.IdMot())
                return;
        uint16_t compte = 0;
        {
            compteVoirAussi = true;
            // Lowers the flag even if counting throws. Left raised, it would make TraiteSyn build
            // the following synonyms of the page without links or context.
            struct Fin {
                bool &drapeau;
                ~Fin() { drapeau = false; }
            } const fin{compteVoirAussi};
            compte = static_cast<uint16_t>(CompteVoirAussiGroupes(hyponymes));
        }
        if (compte == 0)
            return;
        // The entry is stored, not placed: TraiteVoirAussi decides at the end of the sense, when
        // all the groups placed there are known.
        VoirAussi entree;
        for (uint32_t numero : hyponymes)
            entree.groupes.Ajoute(numero);
        entree.texte = syn.mot;
        entree.compte = compte;
        entree.fragmentEncoday = syn.Fragment();
        entree.clePrimaire = syn.IdMot();
        entree.clePrimaireFlexion = syn.IdMotFlexion();
        entree.dicoPerso = syn.dicoPerso;
        entreesVoirAussi.push_back(entree);
    } else if (type == XMLGenerateurSynonymes::kHyponymes || type == XMLGenerateurSynonymes::kHyperonymes) {
        std::vector<uint32_t> tampon;
        TraiteSynVoirAussiHyperHypo(
            structure, syn,
            ListeGroupes(structure.cleGroupes,
                         type == XMLGenerateurSynonymes::kHyponymes ? DonneesSynonymes::kGroupe0
                                                                    : DonneesSynonymes::kGroupe1,
                         tampon));
    }
}

void XMLConvertisseurSynonymesML::TraiteSynVoirAussiHyperHypo(StructureSyn const &, Syn &syn,
                                                              std::span<uint32_t const> groupes)
{
    if (EstEnTraitementVoirAussi())
        return;
    // Computed once, since the settings do not change from one group to the next. The same value
    // serves to ask for a kept level and to offer a new one.
    uint32_t const reglages = ReglagesNiveauVoirAussi();
    for (uint32_t numero : groupes) {
        // A group the article already shows, or one met earlier in this list, is not repeated.
        if (groupesPlaces.Contient(numero) || voirAussiEnCours.Contient(numero))
            continue;
        voirAussiEnCours.Insere(numero);
        std::optional<NiveauVoirAussiGarde> garde =
            generateurSynonymes ? DonneNiveauVoirAussiGarde(numero, reglages) : std::nullopt;
        // A kept level is used if it would also have been built whole at this place. Otherwise it
        // is built again below, where the depth and size limits apply to it.
        if (garde && !GardeTientIci(garde->groupes, garde->profondeur))
            garde.reset();
        if (garde) {
            // The groups of a kept level are charged to the article's limit as if they had just
            // been built. A kept null level is a known empty group: nothing is attached and
            // nothing is rebuilt.
            nbGroupesConstruits += garde->groupes;
            if (garde->niveau)
                AttacheVoirAussi(syn, std::move(garde->niveau));
            continue;
        }
        std::shared_ptr<StructureSynGroupe> tenu;
        StructureSynGroupe const *const groupe = TrouveGroupe(numero, tenu);
        if (!groupe)
            continue;
        // The counters are read before the build and compared after it; any change shows that the
        // level depends on this article or was cut.
        int64_t const marques = nbMarquesLues;
        int64_t const coupures = nbCoupures;
        int64_t const selonVedette = nbSynsSelonVedette;
        int32_t const construits = nbGroupesConstruits;
        int32_t const depart = profondeurGroupes;
        // Restarted at the current depth so that the difference gives the level's own depth:
        // starting at 2 and reaching 4 stores 2.
        profondeurVue = depart;
        NivSyn parent;
        parent.provenance = 1;
        std::shared_ptr<NivSyn> niveau = CreeNiveauGroupe(*groupe, parent);
        // An empty level becomes null but may still be kept, which spares the next articles from
        // building it to find nothing.
        if (niveau->Cardinalite() == 0)
            niveau.reset();
        // A level that owes nothing to this article (no mark read, no cut, no
        // excluded word, no link or relevance made for this headword) is the
        // same in every article under the same settings: it is consolidated
        // now, as the article would, and offered to the module, which then
        // hands it to every article and never changes it.
        if (generateurSynonymes && nbMarquesLues == marques && nbCoupures == coupures &&
            nbSynsSelonVedette == selonVedette && formesExclues.EstVide() && synsExclus.EstVide()) {
            // Has to happen before the level is offered. Its consolide flag then makes later
            // consolidations return at once, so articles sharing the level do not alter it.
            if (niveau)
                ConsolideNiveauSyn(niveau);
            GardeNiveauVoirAussi(numero, reglages,
                                 {niveau, nbGroupesConstruits - construits, profondeurVue - depart});
        }
        if (niveau)
            AttacheVoirAussi(syn, std::move(niveau));
    }
    // Emptied for the next synonym, which may show the same groups under its own entry.
    voirAussiEnCours.Vide();
}

void XMLConvertisseurSynonymesML::AttacheVoirAussi(Syn &syn, std::shared_ptr<NivSyn> niveau)
{
    // The level's size is read before the pointer is moved, as it is null afterwards.
    if (generateurSynonymes)
        generateurSynonymes->AjouteMotsSousSynonymes(niveau->Cardinalite());
    syn.voirAussi.push_back(std::move(niveau));
}

// Adds up the words that the see-also of these groups would show, without keeping the levels. A
// number repeated in the list counts once, and groups already placed in the article count for
// nothing.
uint64_t XMLConvertisseurSynonymesML::CompteVoirAussiGroupes(std::span<uint32_t const> groupes)
{
    if (EstEnTraitementVoirAussi())
        return 0;
    uint64_t total = 0;
    for (uint32_t numero : groupes) {
        if (groupesPlaces.Contient(numero) || voirAussiEnCours.Contient(numero))
            continue;
        voirAussiEnCours.Insere(numero);
        // Each group is counted once per converter. Later requests reuse the result, including the
        // 0 stored for a group that has no record.
        if (auto const connu = comptesVoirAussi.find(numero); connu != comptesVoirAussi.end()) {
            total += connu->second;
            continue;
        }
        uint64_t compte = 0;
        uint32_t const reglages = ReglagesCompteVoirAussi();
        std::optional<CompteVoirAussiGarde> garde =
            generateurSynonymes ? DonneCompteVoirAussiGarde(numero, reglages) : std::nullopt;
        if (garde && !GardeTientIci(garde->groupes, garde->profondeur))
            garde.reset();
        if (garde) {
            compte = garde->compte;
            nbGroupesConstruits += garde->groupes;
        } else if (std::shared_ptr<StructureSynGroupe> tenu; StructureSynGroupe const *const groupe =
                                                                 TrouveGroupe(numero, tenu)) {
            int64_t const marques = nbMarquesLues;
            int64_t const coupures = nbCoupures;
            int32_t const construits = nbGroupesConstruits;
            int32_t const depart = profondeurGroupes;
            profondeurVue = depart;
            NivSyn parent;
            parent.provenance = 1;
            compte = CreeNiveauGroupe(*groupe, parent)->Cardinalite();
            // No test on nbSynsSelonVedette here, unlike for whole levels: while counting,
            // TraiteSyn leaves before it makes any link or relevance for the headword.
            if (generateurSynonymes && nbMarquesLues == marques && nbCoupures == coupures && formesExclues.EstVide() &&
                synsExclus.EstVide())
                GardeCompteVoirAussi(numero, reglages,
                                     {compte, nbGroupesConstruits - construits, profondeurVue - depart});
        }
        comptesVoirAussi.emplace(numero, compte);
        total += compte;
    }
    voirAussiEnCours.Vide();
    return total;
}

bool XMLConvertisseurSynonymesML::GardeTientIci(int32_t groupes, int32_t profondeur) const
{
    // The limits match those of CreeNiveauGroupe, which cuts when the depth reaches its maximum.
    // If that were 10, a level of depth 2 would fit at depth 7 (9 < 10) and one of depth 3 would
    // not. The group count may equal its limit, and it is added in 64 bits so that the sum cannot
    // overflow.
    return profondeurGroupes + profondeur < kProfondeurMax &&
           static_cast<int64_t>(nbGroupesConstruits) + groupes <= kMaxGroupes;
}

uint32_t XMLConvertisseurSynonymesML::ReglagesNiveauVoirAussi()
{
    XMLGenerateurSynonymesImpl const *generateur = generateurSynonymes.get();
    if (!generateur)
        return 0;
    // Besides what a count depends on, the order of the synonyms and the
    // language's merges of the consolidation.
    uint32_t const ordre = static_cast<uint32_t>(std::clamp(generateur->DonneOrdreTri(), 0, 4));
    // Bits 0 to 4 come from the count's settings, bits 5 to 7 hold the order and bit 8 French.
    // With 19 from the count's settings, order 2 and French, the value is 19 + 64 + 256 = 339.
    return ReglagesCompteVoirAussi() | (ordre << 5) | (EstFrancais() ? 1u << 8 : 0u);
}

uint32_t XMLConvertisseurSynonymesML::ReglagesCompteVoirAussi()
{
    XMLGenerateurSynonymesImpl const *generateur = generateurSynonymes.get();
    if (!generateur)
        return 0;
    // Every intensity outside the three shows all of them.
    int32_t const intensite = generateur->DonneIntensite();
    // The two lowest bits hold the intensity, with 3 for all. All intensities, censorship on and a
    // synonyms page give 3 + 4 + 16 = 23. Any new setting that changes which synonyms are accepted
    // needs a bit here, or counts made under other settings would be reused.
    uint32_t reglages = intensite >= Syn::kFaible && intensite <= Syn::kForte ? static_cast<uint32_t>(intensite) : 3u;
    if (generateur->CensureActive())
        reglages |= 1u << 2;
    if (AfficheMarquesNeutreSlmt())
        reglages |= 1u << 3;
    if (generateur->EstSynonymes())
        reglages |= 1u << 4;
    return reglages;
}

void XMLConvertisseurSynonymesML::TraiteVoirAussi(NivSyn &sens, std::vector<VoirAussi> &entrees, int32_t type)
{
    // A group may have been placed in the article after its entry was made. The entry would then
    // point to words already shown, so one placed group is enough to remove it.
    std::erase_if(entrees, [this](VoirAussi const &entree) {
        for (uint32_t numero : entree.groupes)
            if (groupesPlaces.Contient(numero))
                return true;
        return false;
    });
    if (entrees.empty())
        return;
    // Larger counts come first, and equal counts put the greater text first: "a" with 3, "b" with
    // 3 and "c" with 5 give c, b, a.
    std::stable_sort(entrees.begin(), entrees.end(), [](VoirAussi const &a, VoirAussi const &b) {
        if (a.compte != b.compte)
            return a.compte > b.compte;
        return b.texte < a.texte;
    });
    auto niveau = std::make_shared<NivSyn>();
    niveau->type = static_cast<XMLGenerateurSynonymes::ElementAffichable>(type);
    niveau->voirAussi.assign(entrees.begin(), entrees.end());
    // Emptied before the checks below, so the next sense starts clean even when this level is not
    // placed.
    entrees.clear();
    for (auto const &enfant : sens.sousNiveaux) {
        // The sense already shows a level of this kind, so the see-also entries are given up. In
        // French the sub-levels one step lower are searched too.
        if (enfant->type == type)
            return;
        if (EstFrancais())
            for (auto const &petitEnfant : enfant->sousNiveaux)
                if (petitEnfant->type == type)
                    return;
    }
    sens.sousNiveaux.push_back(niveau);
}

// Builds a page from one group list of a sense, without the headword's record: all the groups go
// under one untitled root. The generator leaves the converter with the result, so a second call
// returns null until another one is set.
std::unique_ptr<XMLGenerateurSynonymesImpl> XMLConvertisseurSynonymesML::Conv(uint32_t noSens,
                                                                              DonneesSynonymes::Groupe groupe)
{
    if (!generateurSynonymes)
        return nullptr;
    auto racine = std::make_shared<NivSyn>();
    racine->provenance = 1;
    std::vector<uint32_t> tampon;
    for (uint32_t numero : ListeGroupes(noSens, groupe, tampon)) {
        // A number found twice in the list is built once.
        if (groupesPlaces.Contient(numero) || voirAussiEnCours.Contient(numero))
            continue;
        voirAussiEnCours.Insere(numero);
        std::shared_ptr<StructureSynGroupe> tenu;
        StructureSynGroupe const *const structure = TrouveGroupe(numero, tenu);
        if (!structure)
            continue;
        std::shared_ptr<NivSyn> niveau = CreeNiveauGroupe(*structure, *racine);
        if (niveau->Cardinalite() != 0)
            racine->sousNiveaux.push_back(niveau);
    }
    auto superSens = std::make_shared<SynSuperSens>();
    // The root is added even when no group gave content, so the page then has one empty level.
    superSens->niveaux.push_back(racine);
    generateurSynonymes->PreteSuperSens().push_back(superSens);
    ConsolideNiveaux();
    return DonneGenerateurSynonymes();
}

// ---- Consolidation ----

void XMLConvertisseurSynonymesML::ConsolideNiveaux()
{
    XMLGenerateurSynonymesImpl *generateur = generateurSynonymes.get();
    if (!generateur)
        return;
    auto &liste = generateur->PreteSuperSens();
    for (std::shared_ptr<SynSuperSens> const &superSens : liste) {
        ConsolideNiveauSuperSens(superSens);
        // When the headword itself is censored, all its super-senses are too. Those already marked
        // are passed over, so their synonyms are not taken off the totals twice.
        if (generateur->EstVedetteCensuree() && !superSens->censure && CensureActive())
            ParcoursSuperSensEtMetsCensure(superSens);
    }
    // Super-senses without a level are removed last, after ConsolideNiveauSuperSensAfter has run
    // on each.
    liste.remove_if([](std::shared_ptr<SynSuperSens> const &s) { return s->niveaux.empty(); });
}

void XMLConvertisseurSynonymesML::ConsolideNiveauSuperSens(std::shared_ptr<SynSuperSens> const &superSens)
{
    for (std::shared_ptr<NivSyn> const &niveau : superSens->niveaux)
        ConsolideNiveauSyn(niveau);
    ConsolideNiveauSuperSensAfter(superSens);
}

void XMLConvertisseurSynonymesML::ConsolideNiveauSyn(std::shared_ptr<NivSyn> const &niveau)
{
    // Makes a second pass harmless. A level can be reached twice, by a merge and by its parent's
    // loop, or come already consolidated from the module.
    if (niveau->consolide)
        return;
    niveau->consolide = true;
    for (auto const &enfant : niveau->sousNiveaux)
        enfant->provenance = niveau->provenance;

    // Tells whether the first sub-level can melt into this one: it needs no title, no mark that
    // counts, and either this level's kind (true) or the synonyms kind (false).
    auto premierFusionnable = [&](bool typeDuNiveau) {
        if (niveau->sousNiveaux.empty())
            return false;
        NivSyn const &premier = *niveau->sousNiveaux.front();
        return ListeMarquesEstVide(premier.marques) && premier.titre.EstVide() &&
               premier.type == (typeDuNiveau ? niveau->type : XMLGenerateurSynonymes::kSynonymes);
    };
    // French, with no synonyms of its own: each sub-level of the same kind is consolidated before
    // it is merged, so each keeps its own order and a semicolon parts them. Otherwise the synonyms
    // are merged first and sorted as one list. If sorted by letter, (b, a) and (d, c) become "a,
    // b" and "c, d" parted by a semicolon in the first case, "a, b, c, d" in the second.
    if (niveau->syns.empty() && EstFrancais() && premierFusionnable(true)) {
        ConsolideSyns(niveau->syns, *niveau);
        while (premierFusionnable(true)) {
            std::shared_ptr<NivSyn> const enfant = niveau->sousNiveaux.front();
            ConsolideNiveauSyn(enfant);
            DeplacerSynsVersParent(enfant, niveau, kSeparateurPointVirgule);
        }
    } else {
        while (premierFusionnable(false))
            DeplacerSynsVersParent(niveau->sousNiveaux.front(), niveau, UniChaine(u", "));
        ConsolideSyns(niveau->syns, *niveau);
    }

    // Comes after the merges, which look at the first sub-level in stored order. The list sort is
    // stable, so levels of the same kind keep their order.
    niveau->sousNiveaux.sort(
        [](std::shared_ptr<NivSyn> const &a, std::shared_ptr<NivSyn> const &b) { return a->type < b->type; });
    for (auto const &enfant : niveau->sousNiveaux) {
        // Set again because the merges may have brought up deeper levels that the first loop did
        // not reach.
        enfant->provenance = niveau->provenance;
        ConsolideNiveauSyn(enfant);
        // These three kinds are shown as antonyms. The change comes after the sort, so they keep
        // the place of their own kind instead of mixing with the true antonyms.
        if (enfant->type == XMLGenerateurSynonymes::kConversifs || enfant->type == XMLGenerateurSynonymes::kReversifs ||
            enfant->type == XMLGenerateurSynonymes::kNonP)
            enfant->type = XMLGenerateurSynonymes::kAntonymes;
    }
    ConsolideNiveauSynAfter(niveau);
}

void XMLConvertisseurSynonymesML::ConsolideSyns(ListeSyns &syns, NivSyn &niveau)
{
    // The order matters: separators depend on who comes last, so they are set after the sort.
    for (Syn &syn : syns)
        ConsolideSyn(syn);
    if (generateurSynonymes)
        generateurSynonymes->TrieSyns(syns);
    AjouteSeparateurs(syns, niveau.separateur.EstVide() ? UniChaine(u", ") : niveau.separateur);
}

void XMLConvertisseurSynonymesML::ConsolideSyn(Syn &syn)
{
    for (auto const &niveau : syn.voirAussi)
        ConsolideNiveauSyn(niveau);
}

void XMLConvertisseurSynonymesML::AjouteSeparateurs(ListeSyns &syns, UniChaine const &separateur)
{
    // The last synonym gets an empty separator, which also clears one it may have had before the
    // sort.
    for (auto it = syns.begin(); it != syns.end(); ++it)
        it->separateur = std::next(it) == syns.end() ? UniChaine() : separateur;
}

void XMLConvertisseurSynonymesML::DeplacerSynsVersParent(std::shared_ptr<NivSyn> const &enfant,
                                                         std::shared_ptr<NivSyn> const &parent,
                                                         UniChaine const &separateur)
{
    std::shared_ptr<NivSyn> const garde = enfant; // the caller's reference may be the removed entry
    // Sets the separator at the join between the two lists; with either list empty there is no
    // join.
    if (!garde->syns.empty() && !parent->syns.empty())
        parent->syns.back().separateur = separateur;
    auto position = std::find(parent->sousNiveaux.begin(), parent->sousNiveaux.end(), garde);
    // The child's sub-levels take its place in the parent: (A, B) with A holding A1 and A2 becomes
    // (A1, A2, B). Removing the child is also what lets the merge loops of ConsolideNiveauSyn end.
    if (position != parent->sousNiveaux.end() && garde != parent) {
        // The child leaves the tree: its synonyms are moved, not copied.
        parent->syns.splice(parent->syns.end(), garde->syns);
        position = parent->sousNiveaux.erase(position);
        parent->sousNiveaux.insert(position, garde->sousNiveaux.begin(), garde->sousNiveaux.end());
    } else {
        parent->syns.insert(parent->syns.end(), garde->syns.begin(), garde->syns.end());
    }
    garde->sousNiveaux.clear();
}

// ---- Censorship ----

void XMLConvertisseurSynonymesML::ParcoursSuperSensEtMetsCensure(std::shared_ptr<SynSuperSens> const &superSens)
{
    superSens->censure = true;
    for (std::shared_ptr<NivSyn> const &niveau : superSens->niveaux) {
        // A level censored earlier was already taken off the totals when it was built, so only
        // newly censored ones are deducted.
        if (!niveau->censure)
            _DiminueTotalSelonType(niveau->type, static_cast<int32_t>(niveau->syns.size()));
        niveau->censure = true;
        for (auto const &enfant : niveau->sousNiveaux)
            ParcoursNiveauEtMetsCensure(enfant, 2, -1);
    }
}

void XMLConvertisseurSynonymesML::ParcoursNiveauEtMetsCensure(std::shared_ptr<NivSyn> const &niveau,
                                                              int32_t profondeur, int32_t type)
{
    // The walk starts at 2, hence the margin added to the limit that bounded the building of the
    // tree.
    if (profondeur > kProfondeurMax + 2)
        return;
    // Below depth 2 the synonyms are deducted under the kind of their ancestor at depth 2: a
    // synonyms level under a hyponyms one lowers the hyponyms total.
    if (!niveau->censure)
        _DiminueTotalSelonType(profondeur <= 2 ? niveau->type : type, static_cast<int32_t>(niveau->syns.size()));
    niveau->censure = true;
    for (auto const &enfant : niveau->sousNiveaux)
        ParcoursNiveauEtMetsCensure(enfant, profondeur + 1, profondeur == 2 ? niveau->type : type);
}

// ---- Offered to the language modules ----

bool XMLConvertisseurSynonymesML::DoitRamenerSousNiveauxAuParent(NivSyn const &niveau, NivSyn const &parent) const
{
    // The test of TraiterListeGroupe as a question, except that it does not ask whether there are
    // sub-levels to bring up.
    return EstFrancais() && EstHypoOuHyper(niveau.type) && niveau.type != parent.type && !niveau.syns.empty();
}

void XMLConvertisseurSynonymesML::RemonteSousNiveauxHypoHyper(std::list<std::shared_ptr<NivSyn>> &niveaux)
{
    // Walks a copy, because the list grows during the loop; levels brought up are not themselves
    // opened again.
    std::vector<std::shared_ptr<NivSyn>> const entree(niveaux.begin(), niveaux.end());
    for (std::shared_ptr<NivSyn> const &niveau : entree) {
        if (!EstHypoOuHyper(niveau->type) || !niveau->titre.EstVide() || !niveau->marques.empty())
            continue;
        std::list<std::shared_ptr<NivSyn>> enfants;
        enfants.swap(niveau->sousNiveaux);
        for (std::shared_ptr<NivSyn> const &enfant : enfants) {
            // A child of the same kind as the last level goes after it, any other just before it.
            // With (H, S), a child c1 of S's kind gives (H, S, c1), then a child c2 of another
            // kind gives (H, S, c2, c1). H stays in the list without its sub-levels.
            if (niveaux.empty() || enfant->type == niveaux.back()->type)
                niveaux.push_back(enfant);
            else
                niveaux.insert(std::prev(niveaux.end()), enfant);
        }
    }
}

void XMLConvertisseurSynonymesML::RemonteSousNiveauxAntonymes(std::shared_ptr<NivSyn> const &niveau)
{
    // Applies to an antonyms page and a level without synonyms of its own; otherwise the level is
    // left as it is.
    if (!niveau->syns.empty() || !generateurSynonymes || generateurSynonymes->EstSynonymes())
        return;
    bool const tousAntonymes =
        std::all_of(niveau->sousNiveaux.begin(), niveau->sousNiveaux.end(),
                    [](std::shared_ptr<NivSyn> const &e) { return XMLGenerateurSynonymes::EstTypeAntonyme(e->type); });
    if (tousAntonymes) {
        UniChaine const separateur(u"\u00A0\u00B7 ");
        // A copy is walked because each move removes the sub-level from the list being read.
        std::vector<std::shared_ptr<NivSyn>> const enfants(niveau->sousNiveaux.begin(), niveau->sousNiveaux.end());
        for (std::shared_ptr<NivSyn> const &enfant : enfants)
            if (enfant->type == XMLGenerateurSynonymes::kAntonymes)
                DeplacerSynsVersParent(enfant, niveau, separateur);
        return;
    }
    if (niveau->sousNiveaux.size() != 1)
        return;
    std::shared_ptr<NivSyn> const enfant = niveau->sousNiveaux.front();
    // When both carry marks they must be the same, in the same order, or merging would give the
    // synonyms marks that are not theirs. When one side alone has marks, the merged level ends up
    // with those.
    if (!enfant->marques.empty() && !niveau->marques.empty()) {
        if (enfant->marques.size() != niveau->marques.size() ||
            !std::equal(enfant->marques.begin(), enfant->marques.end(), niveau->marques.begin(),
                        [](Marque const &a, Marque const &b) { return a.noMarque == b.noMarque; }))
            return;
    } else if (niveau->marques.empty()) {
        niveau->marques = enfant->marques;
    }
    // The child's synonyms and sub-levels are copied into the level. The local pointer keeps the
    // child alive after the list that held it is cleared.
    niveau->syns = enfant->syns;
    niveau->sousNiveaux.clear();
    niveau->sousNiveaux.insert(niveau->sousNiveaux.end(), enfant->sousNiveaux.begin(), enfant->sousNiveaux.end());
}
