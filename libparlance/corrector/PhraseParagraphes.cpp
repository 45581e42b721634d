// Paragraph facts of a sentence: whether it opens a paragraph and with which
// mark, the case its first word must take, the line breaks around it, titles
// and list items.

#include <algorithm>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/FinDePhrase.h"

namespace {

// The forced cases of a first word.
constexpr int32_t kCasseLibre = 0;
constexpr int32_t kCasseApresPointVirgule = 1;
constexpr int32_t kCasseApresQuestion = 2;
constexpr int32_t kCasseParagrapheApresPointVirgule = 3;

bool FinitParagraphe(PhraseImpl const &p)
{
    return p.NbreDeRC() >= 1 || p.EstDernierePhraseDuBloc();
}

// The position after a list-item prefix (a bullet, or a number or a single
// letter closed by "." or ")") and the blanks after it; -1 without one.
int32_t FinPrefixeElementListe(std::u16string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && UniCaractere::EstBlanc(t[i]))
        ++i;
    if (i >= t.size())
        return -1;
    char16_t const *debut = t.data();
    std::size_t fin = 0;
    if (finphrase::EstPuceDeListe(debut + i, debut + t.size())) {
        fin = i + 1;
    } else {
        std::size_t j = i;
        while (j < t.size() && UniCaractere::EstChiffre(t[j]))
            ++j;
        if (j == i && UniCaractere::EstLettre(t[i]))
            j = i + 1;
        if (j == i || j >= t.size() || (t[j] != u'.' && t[j] != u')'))
            return -1;
        fin = j + 1;
    }
    while (fin < t.size() && UniCaractere::EstBlanc(t[fin]))
        ++fin;
    return static_cast<int32_t>(fin);
}

} // namespace

eMarqueDebutParag PhraseImpl::CalculeMarqueDebutParag() const
{
    std::u16string_view const t = texteTexteur.Chaine().Prete();
    if (t.empty())
        return eMarqueDebutParagAucune;
    if (t[0] == u'»')
        return eMarqueDebutParagGuillemetFermant;
    char16_t c = t[0];
    if (c == u'«' && t.size() > 2)
        c = t[2];
    if (t.size() < 2)
        return eMarqueDebutParagAucune;
    if (UniCaractere::EstTiretLong(c))
        return eMarqueDebutParagTiretLong;
    if (UniCaractere::EstTiretCourt(c))
        return eMarqueDebutParagTiretCourt;
    if (UniCaractere::EstTDU(c))
        return eMarqueDebutParagTDU;
    if (UniCaractere::EstChiffre(c))
        return eMarqueDebutParagNumero;
    return eMarqueDebutParagAucune;
}

bool PhraseImpl::AjusteCasseEtParag(PhraseImpl *precedente)
{
    bool const debut = precedente == nullptr || FinitParagraphe(*precedente);
    // The mark is that of the paragraph's first sentence, which the previous
    // sentence already holds when it belongs to the same paragraph.
    eMarqueDebutParag const marque = debut ? CalculeMarqueDebutParag() : precedente->marqueDebutParag;
    int32_t casse = kCasseLibre;
    if (precedente != nullptr) {
        char16_t const fin = precedente->DonneDernierCar();
        if (fin == u';')
            casse = debut ? kCasseParagrapheApresPointVirgule : kCasseApresPointVirgule;
        else if (fin == u':' && FinitParPointVirgule())
            casse = kCasseParagrapheApresPointVirgule;
        else if ((fin == u'?' || fin == u'!') && !debut)
            casse = kCasseApresQuestion;
    }
    bool const change = debut != enDebutDeParagr || casse != static_cast<int32_t>(cassePremierMot);
    enDebutDeParagr = debut;
    cassePremierMot = static_cast<eCassePremierMot>(casse);
    marqueDebutParag = marque;
    return change;
}

bool PhraseImpl::AjusteNbreDeRC(PhraseImpl const &autre)
{
    bool const avant = FinitParagraphe(*this);
    nbRC = autre.nbRC;
    dernierePhraseDuBloc = autre.dernierePhraseDuBloc;
    return avant != FinitParagraphe(*this);
}

int32_t PhraseImpl::CalculeRCDevant(PhraseImpl *precedente, bool dialogue, bool &autreZone)
{
    autreZone = precedente != nullptr && precedente->indexZone != indexZone;
    if (precedente == nullptr)
        return 0;
    int32_t const b = std::min(precedente->nbRC, 2);
    if (autreZone)
        return std::max(3 - b, 2);
    if (precedente != phrasePrec)
        return 2 - b;
    if (precedente->nbRC == 1 && controleur != nullptr &&
        controleur->DonneContextePerso().DonnePrefs().RetourDeChariotEstFinDePara())
        return EstVraiDebutDeParagraphe(precedente, dialogue) ? 1 : 0;
    return 0;
}

bool PhraseImpl::RCDevantDependDuDialogue(PhraseImpl *precedente)
{
    // The same road as CalculeRCDevant, down to the one answer the mark
    // decides; the setting, a look-up by name, is read last.
    if (precedente == nullptr || precedente->indexZone != indexZone || precedente != phrasePrec ||
        precedente->nbRC != 1 || controleur == nullptr)
        return false;
    return DebutDeParagrapheSelonDialogue(precedente) == kDecideParDialogue &&
           controleur->DonneContextePerso().DonnePrefs().RetourDeChariotEstFinDePara();
}

int PhraseImpl::DebutDeParagrapheSelonDialogue(PhraseImpl *precedente)
{
    if (precedente == nullptr || precedente->indexZone != indexZone || precedente != phrasePrec)
        return kDebutParagraphe;
    int32_t const n = precedente->nbRC;
    if (n == 0)
        return kPasDebutParagraphe;
    if (n >= 2)
        return kDebutParagraphe;
    std::u16string_view const texte =
        texteOrigAnalyse.EstVide() ? texteTexteur.Chaine().Prete() : texteOrigAnalyse.Chaine().Prete();
    bool const puce = !texte.empty() && finphrase::EstPuceDeListe(texte.data(), texte.data() + texte.size());
    if (PremierCar() != precedente->PremierCar() || !puce)
        return (precedente->phrasePrec != nullptr && precedente->phrasePrec->nbRC == 0) ||
                       UniCaractere::EstDelimiteur(precedente->DonneDernierCar())
                   ? kDebutParagraphe
                   : kPasDebutParagraphe;
    // Two items of one list are one paragraph, unless they are the lines of a
    // dialogue opened by the same dash.
    return marqueDebutParag == precedente->marqueDebutParag &&
                   static_cast<int32_t>(marqueDebutParag) <= eMarqueDebutParagGuillemetFermant
               ? kDecideParDialogue
               : kPasDebutParagraphe;
}

bool PhraseImpl::EstVraiDebutDeParagraphe(PhraseImpl *precedente, bool dialogue)
{
    int const reponse = DebutDeParagrapheSelonDialogue(precedente);
    return reponse == kDecideParDialogue ? dialogue : reponse == kDebutParagraphe;
}

bool PhraseImpl::EstVraiDebutDeParagrapheSansMasquage() const
{
    // The analysis marks the sentence as dialogue; without a result there is none.
    bool const dialogue = resAnalyse != nullptr && PhraseEstDansDialogue();
    return const_cast<PhraseImpl *>(this)->EstVraiDebutDeParagraphe(phrasePrec, dialogue);
}

bool PhraseImpl::EstElementDeListeNonMajusculise() const
{
    if (!enDebutDeParagr)
        return false;
    std::u16string_view const t = texteTexteur.Chaine().Prete();
    int32_t const apres = FinPrefixeElementListe(t);
    if (apres < 0)
        return false;
    nbk::ChaineN const mot = chaineling::PremierMotCommencantParUneLettre(t.data() + apres, t.data() + t.size());
    if (mot.EstVide())
        return false;
    return UniCaractere::EstMinuscule(mot[0]) || chaineling::ASlmtDesMajuscules(mot);
}

bool PhraseImpl::EstElementDeListeIntroduiteParDeuxPoints(PhraseImpl **introduction)
{
    if (controleur == nullptr)
        return false;
    CtrlCorr const *ctrl = controleur->DonneCtrl();
    if ((ctrl != nullptr && ctrl->EstAvantPremierTexte()) || !EstElementDeListeNonMajusculise())
        return false;
    // Back over the items and the further sentences of their paragraphs, to the
    // last sentence before them: the introduction, which need not open its own
    // paragraph ("Il faut des fruits. Voici la liste :").
    PhraseImpl *p = phrasePrec;
    while (p != nullptr && p->indexZone == indexZone) {
        if (p->EstElementDeListeNonMajusculise()) {
            p = p->phrasePrec;
            continue;
        }
        if (!p->enDebutDeParagr) {
            PhraseImpl *tete = p;
            while (tete->phrasePrec != nullptr && tete->phrasePrec->indexZone == indexZone && !tete->enDebutDeParagr)
                tete = tete->phrasePrec;
            if (tete->EstElementDeListeNonMajusculise()) {
                p = tete->phrasePrec;
                continue;
            }
        }
        break;
    }
    if (p == nullptr || p->indexZone != indexZone || !p->FinitParDeuxPoints())
        return false;
    if (introduction != nullptr)
        *introduction = p;
    return true;
}
