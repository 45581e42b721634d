// The searches of one personal dictionary: by form (exact, with recovery, from
// every run start of a text), by prefix, by wildcard pattern, by anagram, by
// translation and by word number.

#include <algorithm>
#include <limits>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListePriorite.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/forms/CompareInfoFormeDico.h"
#include "libparlance/forms/FusionFormes.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/DicoPerso_p.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/text/AnalyseLexicale.h"
#include "libparlance/text/RechercheJokers.h"
#include "libparlance/text/ResultatAyantCommeTraduction.h"

namespace rdico {

namespace {

using Index = nbk::TableChaine<nbk::ListeC<unsigned int>>;

// The stores this thread holds, with the mode of each hold.
struct Tenue {
    // The store's address is its identity in the list; nothing is read through it here.
    RechercheDicoPerso const *dico;
    PriseDicoPerso::eMode mode;
};
// One list per thread, so that a method calling another method of the same store finds the hold
// already taken and does not lock again. PriseDicoPerso adds and removes the entries.
thread_local std::vector<Tenue> tenues;

// A missing key and a stored 0 give the same answer, so an option read this way is off, or has no
// limit set, in both cases. MasqueLangues needs to tell the two apart and reads the table itself.
uint64_t Option(InterfaceRechercheDico::TableOptions const &options, UniChaine const &cle)
{
    uint64_t const *v = options.DonneValeur(cle);
    return v != nullptr ? *v : 0;
}

// The index flags of a look-up by form (the prefix mode filters the results,
// it does not change what the index finds).
uint64_t DrapeauxIndex(InterfaceRechercheDico::TableOptions const &options)
{
    return OptionsAutomateDicoPerso(options) & ~uint64_t(nbk::TableChaineNoyau::kRecherchePartout);
}

// Shared by the prefix and anagram searches. The searches by form and by simple pattern fill their
// own structure, and so do not take the letter counts into account.
nbk::TableChaineNoyau::_OptionRecherche OptionsIndex(InterfaceRechercheDico::TableOptions const &options)
{
    nbk::TableChaineNoyau::_OptionRecherche o;
    o.drapeaux = DrapeauxIndex(options);
    // The counts are one byte wide in the index options, so just the low byte of the option is
    // kept: 3 stays 3, but 260 (0x104) becomes 4.
    auto compte = [&](UniChaine const &cle) { return static_cast<uint8_t>(Option(options, cle) & 0xFF); };
    o.nbCarsASauter = compte(NbDeCaracteresAEnleverOptionnel);
    o.nbLettresAAjouter = compte(NbDeCaracteresAAjouterObligatoire);
    o.nbLettresPeutAjouter = compte(NbDeCaracteresAAjouterOptionnel);
    o.nbConsonnesAAjouter = compte(NbDeConsonnesAAjouterObligatoire);
    o.nbVoyellesAAjouter = compte(NbDeVoyellesAAjouterObligatoire);
    return o;
}

// The languages searched; a table without the key asks for both.
uint32_t MasqueLangues(InterfaceRechercheDico::TableOptions const &options)
{
    // The mask has one bit per language number, so the default 6 (binary 110) means languages 1
    // and 2. A key present with the value 0 is kept as 0, and the searches then build no result.
    uint64_t const *v = options.DonneValeur(BitsLanguesActives);
    return v != nullptr ? static_cast<uint32_t>(*v) : 6;
}

// Calls f with the number of the language, not with its bit, in rising order: the mask 6 gives
// f(1) then f(2). Bits above bit 3 are ignored, and a zero mask calls nothing.
template <typename F>
void PourChaqueLangue(uint32_t masque, F &&f)
{
    for (uint32_t l = 0; l < 4; ++l)
        if ((masque & (uint32_t(1) << l)) != 0)
            f(l);
}

// Option filter shared by all the searches that build their results from index hits. No text is
// passed for comparison, so the decision rests on the form, the context, the dictionary type and
// the options.
bool AccepteSelonOptions(InfoFormeDico const &forme, ContextePerso const &contexte, eTypeDico type,
                         InterfaceRechercheDico::TableOptions const &options)
{
    return forme.EstAcceptee(contexte, static_cast<int>(type), options, nbk::kChaineNNulle);
}

// Two hits are the same when both the spelling and the identifiers agree. The correction count and
// the consumed length are left out, so the first hit found is the one that stays.
bool MemeTrouvee(Index::_Forme const &a, Index::_Forme const &b)
{
    return a.forme == b.forme && a.valeur == b.valeur;
}

} // namespace

// ---- The hold of the lock ----

PriseDicoPerso::PriseDicoPerso(RechercheDicoPerso const &dico_, VerrouDicoPerso &verrou_, eMode mode_)
    : dico(&dico_), mode(mode_)
{
    // Looks for a hold of this store by this thread before touching the lock. The lock is taken at
    // most once per thread and store, whatever the depth of the calls.
    std::vector<Tenue> &liste = tenues;
    for (Tenue const &t : liste)
        if (t.dico == dico) {
            // Going from reading to writing is refused: lock() would wait for readers to leave,
            // and this thread is itself one of them. A method that writes must therefore take the
            // write hold before it calls anything that reads.
            if (mode == kEcriture && t.mode == kLecture)
                throw nbk::exceptions::OperationInvalide();
            // A nested hold adds no entry and leaves verrou null, which makes its release do
            // nothing. It relies on the outer hold, which has to last at least as long.
            return;
        }
    // The shared lock returns a token that unlock_shared needs back, so it is kept in lecture
    // until the release.
    if (mode == kEcriture)
        verrou_.lock();
    else
        lecture = verrou_.lock_shared();
    // Set once the lock is really held, since a non-null verrou is what tells Relache that this
    // object owns it.
    verrou = &verrou_;
    liste.push_back(Tenue{dico, mode});
}

PriseDicoPerso::~PriseDicoPerso()
{
    // The hold may have been given up earlier by Relache; the second call then finds verrou null
    // and returns.
    Relache();
}

// Ends the hold before the end of the scope if need be. It has to run on the thread that took the
// hold, because the entry to remove is in that thread's list.
void PriseDicoPerso::Relache()
{
    if (verrou == nullptr)
        return;
    // Holds mostly end in the reverse order of their start: the last one first.
    std::vector<Tenue> &t = tenues;
    if (!t.empty() && t.back().dico == dico)
        t.pop_back();
    else
        for (auto it = t.begin(); it != t.end(); ++it)
            if (it->dico == dico) {
                // Stopping at the first match is enough: nested holds add nothing, so a store has
                // one entry at most in the list.
                t.erase(it);
                break;
            }
    // The mode given at construction decides which unlock matches the lock taken.
    if (mode == kEcriture)
        verrou->unlock();
    else
        verrou->unlock_shared(lecture);
    // Makes a later call, such as the one from the destructor, harmless.
    verrou = nullptr;
}

// ---- Expansion of found forms ----

void RechercheDicoPerso::DonneInfosFormePourNo(uint32_t langue, nbk::ChaineN const &forme,
                                               nbk::ListeC<unsigned int> const &idents, uint8_t nbCorrections,
                                               uint16_t fin, ListeInfoFormes &sortie) const
{
    // Turns the identifiers of one index hit into form infos for a single language. It takes no
    // lock itself and reads motsCanoniques, so the caller must hold the store.
    for (unsigned int id : idents) {
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *entree = motsCanoniques.DonneValeur(id);
        // The index may name an identifier with no entry behind it, or with a null one; it is
        // passed over and the others are still handled.
        if (entree == nullptr || !*entree)
            continue;
        // langue is a number while the entry stores a mask: language 2 is tested with the bit 4,
        // and an entry whose mask is 6 passes for languages 1 and 2.
        if (((*entree)->Langue() & (uint32_t(1) << langue)) == 0)
            continue;
        // The factory may give nothing for this entry and language, in which case there is no
        // result to fill in.
        std::shared_ptr<InfoFormeDico> info = creation->CreeInfoFormeDico(langue, *entree, forme);
        if (!info)
            continue;
        // The factory is not told where the hit comes from, so the dictionary, the number of
        // corrections and the end position are added afterwards.
        info->MetsIdentDico(Ident());
        info->MetsNbErreurs(nbCorrections);
        info->MetsFin(fin);
        sortie.Ajoute(std::move(info));
    }
}

// Builds the infos language by language and moves on those the options accept. An entry known in
// two languages can thus give two results, grouped by language and not by identifier. The caller
// must hold the lock.
void RechercheDicoPerso::DonneInfosAccepteesPourNo(uint32_t masque, nbk::ChaineN const &forme,
                                                   nbk::ListeC<unsigned int> const &idents, uint8_t nbCorrections,
                                                   uint16_t fin, eTypeDico type, TableOptions const &options,
                                                   ListeInfoFormes &sortie) const
{
    PourChaqueLangue(masque, [&](uint32_t l) {
        // A working list per language, so that refused infos do not reach the caller's list.
        ListeInfoFormes infos;
        DonneInfosFormePourNo(l, forme, idents, nbCorrections, fin, infos);
        for (auto &info : infos)
            if (AccepteSelonOptions(*info, contexte, type, options))
                sortie.Ajoute(std::move(info));
    });
}

// ---- By form ----

void RechercheDicoPerso::DonneMotsAvecListe(ListeChaines const &textes, TableOptions const &options,
                                            ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    // The whole-word search runs the wildcard searches, which hold the lock
    // themselves.
    if (Option(options, MotEntier) != 0) {
        InterfaceRechercheDico::DonneMotsEntiersAvecListeJoker(textes, options, resultats, nullptr);
        return;
    }
    // Taken once for the whole list of texts, so that all of them are searched in the same state
    // of the dictionary.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    DonneMotsAvecListeSansVerrou(textes, options, resultats);
}

// Same search for callers that already hold the lock. Results are added to the list, which is not
// emptied here, unlike in the prefix, pattern and anagram searches.
void RechercheDicoPerso::DonneMotsAvecListeSansVerrou(ListeChaines const &textes, TableOptions const &options,
                                                      ListeInfoFormes &resultats) const
{
    uint64_t const drapeaux = DrapeauxIndex(options) | nbk::TableChaineNoyau::kRechercheLigatures;
    // Either option turns the recovery on, and with it the search language by language below.
    bool const recuperation = Option(options, AvecRecuperation) != 0 || Option(options, AvecRecuperationParRegle) != 0;
    uint32_t const masque = MasqueLangues(options);
    for (nbk::ChaineN const &texte : textes) {
        if (!recuperation) {
            // Without recovery the index work is the same for all languages, so one pass serves
            // the whole mask and the language is sorted out when the infos are built.
            _DonneMotsAvecListe(texte, options, drapeaux, 0, masque, resultats, nullptr);
            continue;
        }
        // The recovery function and the error limit both depend on the language, so the index is
        // searched once per language, with a mask of that single bit.
        PourChaqueLangue(masque, [&](uint32_t l) {
            uint8_t maximum = 0;
            // A language without a recovery function keeps a maximum of 0 and is still searched,
            // but with no correction allowed.
            nbk::RecuperationForme const fonction = creation->DonneRecuperationPourLangue(l);
            if (fonction != nullptr) {
                // A limit asked for by the caller wins; 0 or no option lets the length of the text
                // and the language set it. The value is held to one byte, as the index parameter
                // expects.
                maximum = static_cast<uint8_t>(Option(options, MaxErreurRecuperation) & 0xFF);
                if (maximum == 0)
                    maximum = static_cast<uint8_t>(
                        std::min<unsigned>(0xFF, lex::NombreErreurMaxSelonChaine(texte.Longueur(), static_cast<eLangue>(l))));
            }
            _DonneMotsAvecListe(texte, options, drapeaux, maximum, uint32_t(1) << l, resultats, fonction);
        });
    }
}

// Tells whether all the forms found for this spelling lead to one and the same word. Hits with the
// identifiers {7} and {7} give true and 7; {7} and {9} give false. With no hit the answer is false
// and ident is left as it was. It takes no lock, so the caller must hold one.
bool RechercheDicoPerso::_SeulMotDeLaForme(nbk::ChaineN const &forme, TableOptions const &options,
                                           unsigned int &ident) const
{
    nbk::TableChaineNoyau::_OptionRecherche o;
    o.drapeaux = DrapeauxIndex(options) | nbk::TableChaineNoyau::kRechercheLigatures;
    Index::ListeFormes trouvees;
    index.FormesPour(forme, o, 0, trouvees, nullptr, 0, nbk::ChaineN());
    bool un = false;
    for (Index::_Forme const &f : trouvees)
        for (unsigned int id : f.valeur) {
            // A repeated identifier is not an ambiguity; the search stops at the first different
            // one.
            if (un && id != ident)
                return false;
            ident = id;
            un = true;
        }
    return un;
}

// Searches one text, either as a whole or from several starting points, and turns the hits into
// accepted infos with their positions. It takes no lock. With recovery the caller gives a mask of
// one language, the one the recovery function belongs to.
void RechercheDicoPerso::_DonneMotsAvecListe(nbk::ChaineN const &texte, TableOptions const &options,
                                             uint64_t drapeaux, uint8_t maxCorrections, uint32_t masque,
                                             ListeInfoFormes &resultats, nbk::RecuperationForme recuperation) const
{
    bool const avecRecuperation =
        Option(options, AvecRecuperation) != 0 || Option(options, AvecRecuperationParRegle) != 0;
    bool const prefixe = Option(options, ModePrefixe) != 0;
    eTypeDico const type = TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheALaFrappe);
    // Common end of both ways of searching; debut is where in the text the search started, and the
    // index counts its consumed length from there.
    auto ajoute = [&](Index::ListeFormes const &trouvees, uint64_t debut) {
        for (Index::_Forme const &f : trouvees)
            PourChaqueLangue(masque, [&](uint32_t l) {
                ListeInfoFormes infos;
                // Positions are 16 bits wide in the infos. A form of 4 characters found from
                // position 5 ends at 9; a position past 65535 is held at 65535 instead of wrapping
                // round to a small number.
                uint64_t const fin = std::min<uint64_t>(0xFFFF, debut + f.longueurConsommee);
                DonneInfosFormePourNo(l, f.forme, f.valeur, f.nbCorrections, static_cast<uint16_t>(fin), infos);
                for (auto &info : infos) {
                    if (!AccepteSelonOptions(*info, contexte, type, options))
                        continue;
                    // The prefix mode acts on the finished infos: those not marked as retained are
                    // dropped, after the acceptance test.
                    if (prefixe && !info->EstFormeRetenue())
                        continue;
                    info->MetsDebut(static_cast<unsigned short>(std::min<uint64_t>(0xFFFF, debut)));
                    // Just a hit that needed corrections counts as found through a variant; an
                    // exact hit of a recovery search stays an ordinary one.
                    if (avecRecuperation && f.nbCorrections != 0)
                        info->MetsTrouveeParVariante(true);
                    resultats.Ajoute(std::move(info));
                }
            });
    };
    nbk::TableChaineNoyau::_OptionRecherche o;
    o.drapeaux = drapeaux;
    // The number of corrections allowed travels in the general parameter of the index options; 0
    // asks for exact matches.
    o.parametre = maxCorrections;
    // Without lexical analysis the text is one look-up from position 0.
    if (Option(options, AnalyseLexicale) == 0) {
        Index::ListeFormes trouvees;
        index.FormesPour(texte, o, 0, trouvees, recuperation, 0, nbk::ChaineN());
        ajoute(trouvees, 0);
        return;
    }
    // Prepared once for the whole text and passed to every look-up below, which would otherwise
    // need it again for each start.
    nbk::ChaineN const normalise = texte.NormaliseVarianteMinusculiseSansAccent();
    o.drapeaux |= nbk::TableChaineNoyau::kRechercheDebutDeTexte;
    std::u16string_view const t = texte.Prete();
    // Language used to work out the error limit. In a recovery search the mask has a single bit,
    // so this is the language being searched.
    uint32_t premiereLangue = 0;
    for (uint32_t l = 0; l < 4; ++l)
        if ((masque & (uint32_t(1) << l)) != 0) {
            premiereLangue = l;
            break;
        }
    for (std::size_t e = 0; e < t.size(); ++e) {
        // A run starts where a separator follows a non-separator or the reverse; other positions
        // are skipped. With the space as separator, "le chat" is searched from 0, 2 and 3, so the
        // space is a start of its own.
        if (e > 0 && UniCaractere::EstSeparateurDeMots(t[e]) == UniCaractere::EstSeparateurDeMots(t[e - 1]))
            continue;
        // The limit depends on the length that is left, not on the whole text: from position 4 of
        // a text of 10 characters it is worked out for 6.
        if (recuperation != nullptr)
            o.parametre = static_cast<uint8_t>(std::min<unsigned>(
                0xFF, lex::NombreErreurMaxSelonChaine(t.size() - e, static_cast<eLangue>(premiereLangue))));
        Index::ListeFormes trouvees;
        // The whole text is passed with the start e, rather than a cut piece, so that it stays
        // aligned with its normalised copy.
        index.FormesPour(texte, o, 0, trouvees, recuperation, e, normalise);
        ajoute(trouvees, e);
    }
}

// ---- By prefix ----

void RechercheDicoPerso::DonneMotsCommencantAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                      ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    // Old results are removed before anything else, so an empty list of texts gives an empty
    // answer. The ranking below reads textes[0], which is why it must not be reached without a
    // text.
    resultats.Vide();
    if (textes.EstVide())
        return;
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    // The maximum is held to 32 bits, and 0 or no option becomes the largest value, meaning no
    // limit.
    uint64_t maximum = Option(options, MaxMotsATrouver) & 0xFFFFFFFFu;
    if (maximum == 0)
        maximum = 0xFFFFFFFFu;
    eTypeDico const type = TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheALaFrappe);
    nbk::TableChaineNoyau::_OptionRecherche const o = OptionsIndex(options);
    // With a maximum, the index gives at most four times as many forms (the
    // forms of one word merge into one proposal): the ranking then chooses among
    // the first forms of the prefix's subtree instead of every one of them, which
    // for a short prefix of a large dictionary is thousands.
    uint64_t const limiteIndex = maximum == 0xFFFFFFFFu ? 0 : std::max<uint64_t>(4 * maximum, 16);
    Index::ListeFormes trouvees;
    for (nbk::ChaineN const &texte : textes) {
        // The index limit counts per text, not in total: a maximum of 10 asks for up to 40 forms
        // for each text, and a maximum of 3 asks for 16, the floor.
        Index::ListeFormes formesTexte;
        index.FormesCommencant(texte, o, limiteIndex, formesTexte, nullptr);
        for (Index::_Forme &f : formesTexte)
            trouvees.push_back(std::move(f));
    }

    // Groups the infos by representative word number, so that several forms of one word, or the
    // same word reached from two texts, compete inside one group before the final choice.
    TableFormesCandidates candidats(113, 0.8f);
    uint32_t const masque = MasqueLangues(options);
    for (Index::_Forme const &f : trouvees) {
        ListeInfoFormes infos;
        DonneInfosAccepteesPourNo(masque, f.forme, f.valeur, f.nbCorrections, f.longueurConsommee, type, options,
                                  infos);
        // The number is read from info before its pointer is moved into the group: the object
        // expression is evaluated ahead of the argument.
        for (auto &info : infos)
            candidats.TrouveOuInsere(info->NoMotRepresentant()).Ajoute(std::move(info));
    }
    // All candidates are ranked against the first text, even those that another text brought in.
    // The comparator is passed to the priority list and has to live as long as it.
    CompareInfoFormeDico comparateur(contexte, textes[0], TableOptions(), false);
    ListePrioriteFormes liste(comparateur, 16);
    FusionneEtChoisiMeilleurDansListe(*const_cast<RechercheDicoPerso *>(this), candidats, liste, textes[0],
                                      Option(options, FusionneSlmtFlexionAvecMemePhonetique) != 0,
                                      static_cast<std::size_t>(maximum), Option(options, AvecCensure) != 0);
    // Emptying the queue in this order gives the results already ranked, best first.
    nbk::ListeT<std::shared_ptr<InfoFormeDico>> meilleurs = liste.VideDuMeilleurAuPire();
    for (auto &m : meilleurs)
        resultats.Ajoute(std::move(m));
}

// ---- By wildcard pattern ----

void RechercheDicoPerso::DonneMotsAvecJokerAvecListe(ListeChaines const &motifs, TableOptions const &options,
                                                     ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    // Results of an earlier search are dropped, then those of all patterns are added one after
    // another.
    resultats.Vide();
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    uint64_t const maximum = Option(options, MaxMotsATrouver) & 0xFFFFFFFFu;
    uint64_t const drapeaux = DrapeauxIndex(options);
    eTypeDico const type = TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheAvancee);
    uint32_t const masque = MasqueLangues(options);
    for (nbk::ChaineN const &motif : motifs) {
        // One pattern can expand into several; those marked simple go through the ordinary look-up
        // by form, and the others through the wildcard search.
        std::vector<MotifJoker> paires;
        DonneMotifsRechercheJokers(motif, paires);
        // Starts empty for each pattern, so duplicates are removed among the expansions of one
        // pattern but not between two patterns of the list.
        Index::ListeFormes trouvees;
        for (MotifJoker const &p : paires) {
            Index::ListeFormes fraiches;
            if (p.simple) {
                nbk::TableChaineNoyau::_OptionRecherche o;
                o.drapeaux = drapeaux;
                index.FormesPour(p.motif, o, maximum, fraiches, nullptr, 0, nbk::ChaineN());
            } else {
                index.FormesPourJoker(p.motif, drapeaux, maximum, fraiches);
            }
            // Two expansions can reach the same form, which would give the word twice. The check
            // compares with all the forms kept so far, so its cost grows with the square of their
            // number.
            for (Index::_Forme &f : fraiches)
                if (std::none_of(trouvees.begin(), trouvees.end(),
                                 [&](Index::_Forme const &t) { return MemeTrouvee(t, f); }))
                    trouvees.push_back(std::move(f));
            if (trouvees.size() >= maximum)
                break;
        }
        for (Index::_Forme const &f : trouvees)
            DonneInfosAccepteesPourNo(masque, f.forme, f.valeur, f.nbCorrections, f.longueurConsommee, type, options,
                                      resultats);
    }
}

// ---- By anagram ----

void RechercheDicoPerso::DonneMotsAnagrammesAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                      ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    resultats.Vide();
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    uint64_t const maximum = Option(options, MaxMotsATrouver) & 0xFFFFFFFFu;
    eTypeDico const type = TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheAvancee);
    uint32_t const masque = MasqueLangues(options);
    for (nbk::ChaineN const &texte : textes) {
        Index::ListeFormes trouvees;
        index.FormesPourAnagrammes(texte, OptionsIndex(options), maximum, trouvees);
        // An anagram uses the letters of the text in another order, so there is no correction
        // count or end position to report and both are passed as 0.
        for (Index::_Forme const &f : trouvees)
            DonneInfosAccepteesPourNo(masque, f.forme, f.valeur, 0, 0, type, options, resultats);
    }
}

// ---- By translation ----

void RechercheDicoPerso::DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                                       nbk::ListeT<ResultatAyantCommeTraduction> &resultats,
                                                       DelegueInterruptionRecherche *delegue) const
{
    // Public entry to the translation search; the method it calls takes a nested hold, which costs
    // a look in the thread's list and no second lock.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    _DonneMotsAyantCommeTraduction(cle, resultats, delegue);
}

void RechercheDicoPerso::_DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                                        nbk::ListeT<ResultatAyantCommeTraduction> &resultats,
                                                        DelegueInterruptionRecherche *delegue) const
{
    // A caller that already holds the lock is not made to take it again.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    // There is no index by translation, so all entries are read in turn, under the lock. New
    // results are added after those already in the list.
    for (auto const &paire : motsCanoniques) {
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree = paire.second;
        // Asked before each entry, so a long scan can stop early; the results found up to then
        // stay in the list.
        if (delegue != nullptr && delegue->DoitInterrompre())
            return;
        if (!entree || !entree->ACommeTraduction(cle))
            continue;
        // An entry gives one result per language of its own mask, with its canonical form. The
        // return inside the lambda skips that language and not the whole entry.
        PourChaqueLangue(entree->Langue(), [&](uint32_t l) {
            std::shared_ptr<InfoFormeDico> info = creation->CreeInfoFormeDico(l, entree, entree->Forme());
            if (!info)
                return;
            info->MetsIdentDico(Ident());
            ResultatAyantCommeTraduction r;
            r.forme = std::move(info);
            r.info = {255, 0, 0, 0};
            resultats.Ajoute(std::move(r));
        });
    }
}

// ---- By word number ----

nbk::ChaineN RechercheDicoPerso::FormeCanoniquePourNoMot(unsigned int noMot) const
{
    // The answer is a string returned by value, so it stays valid after the hold ends. An unknown
    // number gives an empty string.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *e = motsCanoniques.DonneValeur(noMot);
    return e != nullptr && *e ? (*e)->Forme() : nbk::ChaineN();
}

nbk::ChaineN RechercheDicoPerso::DonneVariante(unsigned int noMot, uint8_t)
{
    // The variant number plays no part: whichever one is asked for, the answer is the canonical
    // form.
    return FormeCanoniquePourNoMot(noMot);
}

nbk::ChaineN RechercheDicoPerso::CategoriePourNoMot(unsigned int noMot) const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *e = motsCanoniques.DonneValeur(noMot);
    // The category text is built from the entry while the store is held; an unknown word gives an
    // empty string.
    return e != nullptr && *e ? nbk::ChaineN((*e)->ChaineCateg(contexte, 0)) : nbk::ChaineN();
}

nbk::ChaineN RechercheDicoPerso::DonneResume(eLangue langue, InterfaceRovavo *, unsigned int noMot,
                                             ResumesDicos::eTypeDictionnaire type, bool, uint16_t)
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *e = motsCanoniques.DonneValeur(noMot);
    // A word that has left the dictionary has an empty summary rather than an error.
    if (e == nullptr || !*e)
        return nbk::ChaineN();
    return DonneResumeDicoPerso(contexte, langue, **e, type);
}

bool RechercheDicoPerso::DonneResumes(eLangue langue, InterfaceRovavo *, unsigned int noMot,
                                      nbk::ListeT<ResumesDicos::Resume> *resumes, bool)
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *e = motsCanoniques.DonneValeur(noMot);
    // The list is optional for the caller, but without it there is nothing to fill in and the
    // answer is false, as for an unknown word.
    if (e == nullptr || !*e || resumes == nullptr)
        return false;
    return DonneResumesDicoPerso(contexte, langue, **e, *resumes);
}

XMLGenerateurOuvrageImpl *RechercheDicoPerso::DonneGenerateur(InterfaceRovavo *interface,
                                                              InterfaceRovavoML *interfaceML,
                                                              InterfaceRovavo_MotResultat *mot, eTypeGenerateur type)
{
    // This dictionary has articles for definitions and no other generator type; null tells the
    // caller that there is none.
    if (mot == nullptr || type != kGenerateurDefinitions)
        return nullptr;
    // The look-up takes and ends its own hold. The shared pointer then keeps the entry alive while
    // the article is built, even if the word is removed from the tables meanwhile.
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> entree = InfoFormePourIdent(static_cast<unsigned int>(mot->NoMot()));
    if (!entree)
        return nullptr;
    return DonneArticleDicoPerso(mot, *entree, *this, interface, interfaceML, static_cast<int>(type));
}

bool RechercheDicoPerso::VerifieValiditeMotResultat(InterfaceRovavo_MotResultat const &mot) const
{
    // A result may be older than the last change of the dictionary. It is valid if its word is
    // still there, in the same language, tied to the same entry and with a form the entry still
    // has.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *e =
        motsCanoniques.DonneValeur(static_cast<unsigned int>(mot.NoMot()));
    if (e == nullptr || !*e)
        return false;
    // The language of the result is a number and that of the entry a mask, hence the shift.
    if (((*e)->Langue() & (uint32_t(1) << static_cast<uint32_t>(mot.DonneLangue()))) == 0)
        return false;
    std::shared_ptr<InfoFormeDico> const info = mot.InfoFormeDico();
    // The entry may have been replaced under the same number or may have lost this form, so
    // finding the number is not enough.
    return info && info->CorrespondAEntree(*e) && (*e)->ToutesLesFormes().Contient(info->DonneChaine());
}

bool RechercheDicoPerso::InfoFormeCanoniqueDicoPersoPourInfoForme(unsigned int n,
                                                                  std::shared_ptr<InfoFormeCanoniqueDicoPerso> &fiche) const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *e = motsCanoniques.DonneValeur(n);
    if (e == nullptr || !*e)
        return false;
    // Written on success alone; when the answer is false, fiche keeps what the caller had put
    // there.
    fiche = *e;
    return true;
}

std::shared_ptr<InfoFormeDicoPerso> RechercheDicoPerso::DonneInfoFormeDicoPerso(unsigned int ident) const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeDicoPerso> const *r = formes.DonneValeur(ident);
    // The pointer found belongs to the table and is usable under the hold; the shared pointer
    // returned remains valid afterwards.
    return r != nullptr ? *r : nullptr;
}

std::shared_ptr<InfoFormeCanoniqueDicoPerso> RechercheDicoPerso::InfoFormePourIdent(unsigned int ident) const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *e = motsCanoniques.DonneValeur(ident);
    // Gives null both for an unknown identifier and for an empty entry, so callers have one test
    // to make.
    return e != nullptr ? *e : nullptr;
}

void RechercheDicoPerso::DonneToutesLesFormes(nbk::ListeT<std::shared_ptr<InfoFormeDicoPerso>> &sortie) const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    sortie.Vide();
    for (auto const &[id, r] : formes)
        sortie.Ajoute(r);
}

nbk::ListeT<std::shared_ptr<InfoFormeCanoniqueDicoPerso>> RechercheDicoPerso::DonneToutesLesEntrees() const
{
    // The list is a snapshot of which entries exist, free of null ones. The entries themselves are
    // shared with the store, not copied.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    nbk::ListeT<std::shared_ptr<InfoFormeCanoniqueDicoPerso>> sortie;
    for (auto const &[id, e] : motsCanoniques)
        if (e)
            sortie.Ajoute(e);
    return sortie;
}

uint64_t RechercheDicoPerso::ProchaineGenerationMots()
{
    // One counter for all the dictionaries of the process, so two stores do not draw the same
    // generation. fetch_add returns the value before the addition, hence the + 1: the first call
    // gives 1. Relaxed order is enough, as the number protects no other data.
    static std::atomic<uint64_t> derniere{0};
    return derniere.fetch_add(1, std::memory_order_relaxed) + 1;
}

void RechercheDicoPerso::MetsAJourInfoFormeDicoPerso(std::shared_ptr<InfoFormeDicoPerso> const &forme)
{
    if (!forme)
        return;
    // Takes the write hold, so a caller that is reading this store gets the exception from
    // PriseDicoPerso. The replacement and the note of the change are made under the same hold.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
    formes.InsereOuRemplace(forme->Identificateur(), forme);
    NoteChangementMots();
}

bool RechercheDicoPerso::LanguesSontValides(uint32_t masque) const
{
    return creation->EstMasqueLanguesGere(masque);
}

ListeAttributsDicoPerso const &
RechercheDicoPerso::AttributsPourFormeDico(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &e) const
{
    // The entry is read without a test, so e must not be null. The reference returned belongs to
    // the shared structures, not to this dictionary.
    return StructuresDicosPerso::Partage().AttributsPourCateg(e->Langue(), e->Categ());
}

ListeAttributsDicoPerso const &
RechercheDicoPerso::AttributsCommunsALaLanguePourFormeDico(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &e) const
{
    return StructuresDicosPerso::Partage().AttributsCommunsPourLangue(e->Langue());
}

nbk::ListeC<unsigned int> RechercheDicoPerso::IdentsPourForme(nbk::ChaineN const &forme) const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    nbk::ListeC<unsigned int> const *ids = index.Trouve(forme);
    // The list is copied because the pointer leads into the index, which another thread may change
    // as soon as the hold ends.
    return ids != nullptr ? *ids : nbk::ListeC<unsigned int>();
}

uint64_t RechercheDicoPerso::NombreDeFormesIndexees() const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    // Counts the keys of the index, not the words: one word can have several forms, and one form
    // can lead to several words.
    return index.Taille();
}

} // namespace rdico
