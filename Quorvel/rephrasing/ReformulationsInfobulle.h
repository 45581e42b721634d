#pragma once

// The rephrasing service's answer turned into the proposals the rephrasing
// list and the correction bubble show: one Reformulation per block of the
// request that has a usable alternative, one GroupeDeDifferences per usable
// alternative with its differences and its four renderings as tooltip XML,
// and the XML vocabulary and escaping of the rephrasing bubble.
//
// The XML is built from the document's text: every character of it reaches the
// markup escaped (the six characters of EchappeXML as entities), and the
// characters XML cannot carry at all (control characters other than tab, line
// feed and carriage return, lone surrogates, U+FFFE and U+FFFF) as U+FFFD, so
// that every rendering parses as XML whatever the text holds. The plain texts
// are kept as they are.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Quorvel/rephrasing/Reformulation.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/DiffReformulation.h"

class CtrlCorrecteur;
class ElementReformulation;

// ---- The bubble's XML vocabulary ----

// The heads of the two rephrasing bubbles, with one %s for the platform.
inline constexpr char16_t kTeteInfobulleBloc[] = u"<infobulle reformulation-bloc=\"vrai\" plateforme=\"%s\">";
inline constexpr char16_t kTeteInfobulleDetection[] =
    u"<infobulle reformulation-detection=\"vrai\" plateforme=\"%s\">";

// The head formatted with "windows", the line element around one %s, and the
// end element: the template of a whole rephrasing bubble.
UniChaine ComposeInfobulleReformulation(UniChaine tete);
// The template with the head of a single rephrasing detection.
UniChaine DonneModeleInfobulleDetection();
// The element formats, each around one %s.
UniChaine DonneModeleAjout();
UniChaine DonneModeleSuppression();
UniChaine DonneModeleGrisay();
UniChaine DonneModeleStatistique();
// The format with its first %s replaced by the content.
UniChaine FormateModele(UniChaine const &modele, UniChaine const &contenu);

// ---- Escaping ----

// A range of positions, end excluded.
using PlageExclue = std::pair<int, int>;

// Replaces the six characters " & ' / < > by their entities, outside the
// excluded ranges, which stay as they are (they hold markup already made).
// The ranges are in the positions of the text before escaping, sorted by
// start and apart; a range that starts inside one already passed is escaped.
// The characters XML cannot carry become U+FFFD, inside the ranges too.
void EchappeXML(UniChaine &texte, std::vector<PlageExclue> const &plagesExclues);
// The same on a position-mapped string over source: each character of source
// is replaced at its original position, so the ranges need no adjustment.
void EchappeXMLChaineMappee(nbk::ChaineMappee<UniChaine> &texte, UniChaine const &source,
                            std::vector<PlageExclue> const &plagesExclues);
// Every "\r\n", then every remaining "\n", then every remaining "\r" becomes
// "<br/>".
void RemplaceRetoursParBr(UniChaine &texte);

// ---- The proposals ----

// [debut, debut + longueur) of the text, NUL characters included; the range
// must lie in the text.
UniChaine ExtraitReformulation(UniChaine const &texte, int32_t debut, int32_t longueur);

// The document's text of a range of the window's text, by its position in the
// block's original text; the null string when none.
using TexteDocumentPlage = std::function<nbk::ChaineN(int32_t debut, int32_t fin)>;

// One proposal from one alternative of a block whose original text is
// original and which starts at debutBloc in the window's text. Null when the
// alternative is not usable: it has no difference, or a difference whose
// ranges are reversed, lie outside the two texts or overlap the previous one
// (the engine's differences are in text order and apart). With
// avecStatistique the escaped statistics text of the alternative ends each
// rendering. texteDocument, when given, gives the document's text of each
// removed segment.
std::shared_ptr<GroupeDeDifferences> CreeGroupeDeDifferences(UniChaine const &original,
                                                             DiffReformulation::ReformulationEtDiff const &alternative,
                                                             int32_t debutBloc, bool avecStatistique,
                                                             TexteDocumentPlage const &texteDocument = {});

// The proposals of a request, in block order: one per block with at least one
// usable alternative. The blocks are consumed (the list is emptied).
// Each proposal's interval is its block in the window's text, its prism, kind
// and origin those of the request; when the request has a recorded sentence
// display, each proposal records its own sentence display and reference text
// (MetsPhraseReformulation). Without a controller the document texts are null
// and no sentence is recorded.
std::vector<std::shared_ptr<Reformulation>>
CreeReformulationsParBloc(std::shared_ptr<ElementReformulation> const &requete,
                          std::vector<DiffReformulation::ReformulationsParBloc> &blocs, CtrlCorrecteur *ctrl);
// One block's proposal; null when no alternative of the block is usable. A
// block whose interval does not lie in the request's text gives none.
std::shared_ptr<Reformulation> CreeReformulation(std::shared_ptr<ElementReformulation> const &requete,
                                                 DiffReformulation::ReformulationsParBloc const &bloc,
                                                 CtrlCorrecteur *ctrl);
// The document's text of the window's range [debut, fin): the null string
// without a text agent, when the range does not lie in one document zone, or
// when it reaches past the zone's text.
nbk::ChaineN DonneTexteDocumentIntervalle(CtrlCorrecteur *ctrl, int debut, int fin);
// The sentence display that holds the start of the proposal's interval, and
// the window's text of that interval as the proposal's reference text; nothing
// when no display holds it.
void MetsPhraseReformulation(std::shared_ptr<Reformulation> const &reformulation,
                             std::shared_ptr<ElementReformulation> const &requete, CtrlCorrecteur *ctrl);
// The request's prism, kind and origin into the proposal.
void CopieInfosRequete(std::shared_ptr<Reformulation> const &reformulation,
                       std::shared_ptr<ElementReformulation> const &requete);
