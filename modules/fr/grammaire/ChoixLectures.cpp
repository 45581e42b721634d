#include "modules/fr/grammaire/ChoixLectures.h"

#include <algorithm>

#include <QChar>
#include <QString>

#include "libcorekit/strings/ChaineN.h"
#include "modules/fr/grammaire/OutilsGrammaire.h"

using namespace std::string_view_literals;

namespace regles::fr {

namespace {

using lexique::Bit;
using E = lexique::Etiquette;
using Masque = lexique::MasqueEtiquettes;

constexpr Masque kVerbesFinis = Bit(E::VerbeFini) | Bit(E::AuxFini);
constexpr Masque kInfinitifs = Bit(E::VerbeInfinitif) | Bit(E::AuxInfinitif);
constexpr Masque kVerbes = kVerbesFinis | kInfinitifs | Bit(E::VerbeParticipePasse) | Bit(E::AuxParticipePasse) |
                           Bit(E::VerbeParticipePresent) | Bit(E::AuxParticipePresent);
constexpr Masque kNominaux = Bit(E::Nom) | Bit(E::Adjectif) | Bit(E::NomPropre) | Bit(E::Numeral);

// The pronouns that are nothing but subjects, and those that are subjects
// only where a clause opens ("elle" after "avec" is no subject).
constexpr std::u16string_view kSujets[] = {u"je", u"j'", u"tu", u"il", u"ils", u"on"};
constexpr std::u16string_view kSujetsEnTete[] = {u"elle", u"elles", u"nous", u"vous"};
// The clitics that stand between the subject (or "ne") and the verb.
constexpr std::u16string_view kMotsClitiques[] = {u"me", u"m'", u"te", u"t'", u"se", u"s'", u"le", u"la", u"les",
                                                  u"l'", u"lui", u"leur", u"y", u"en", u"nous", u"vous"};
// The second half of a negation, between "ne" and an infinitive ("ne pas
// manger").
constexpr std::u16string_view kNegations[] = {u"pas", u"plus", u"jamais", u"rien", u"point", u"guère"};
// After these a noun phrase opens: no conjugated verb, no pronoun.
constexpr std::u16string_view kContractes[] = {u"du", u"des", u"au", u"aux"};

template <std::size_t N>
bool Parmi(std::u16string_view mot, std::u16string_view const (&table)[N])
{
    return std::find(std::begin(table), std::end(table), mot) != std::end(table);
}

bool Seule(Masque m, E e)
{
    return m == Bit(e);
}

} // namespace

ChoixLectures::ChoixLectures(std::vector<Mot> mots_, lexique::SequencesCategories const *sequences_,
                             uint32_t regles)
    : ChoixLecturesBase(std::move(mots_), sequences_)
{
    // What a rule settles lets the next one reach further ("il la porte":
    // "la" a pronoun, then "porte" a verb); what the counts take away lets
    // the rules settle the neighbours ("et les porte sont": "porte" no verb
    // there, "les" the determiner).
    Choisis(regles);
}

ChoixLectures ChoixLectures::DuContexte(ContexteRegles const &contexte)
{
    return ChoixLectures(MotsDuContexte(contexte), contexte.sequences);
}

std::vector<ChoixLectures::Mot> ChoixLectures::MotsDuTexte(lexique::Lexique const &lexique, std::u16string_view texte)
{
    std::vector<Mot> mots;
    std::vector<lexique::Lexique::Lecture> lectures;
    bool signe = false;
    std::size_t i = 0;
    while (i < texte.size()) {
        QChar const c(texte[i]);
        if (!c.isLetterOrNumber()) {
            signe = signe || !(c.isSpace());
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < texte.size() && (QChar(texte[j]).isLetterOrNumber() || texte[j] == u'-'))
            ++j;
        // An elided word keeps its apostrophe and stands alone.
        if (j < texte.size() && (texte[j] == u'\'' || texte[j] == u'\u2019'))
            ++j;
        std::u16string mot(texte.substr(i, j - i));
        if (!mot.empty() && mot.back() == u'\u2019')
            mot.back() = u'\'';
        Mot m;
        lectures.clear();
        lexique.Lectures(nbk::ChaineN(std::u16string_view(mot)), lectures, nbk::ChaineN::kMalgrayCasse);
        if (!QChar(mot.front()).isUpper())
            std::erase_if(lectures, [](lexique::Lexique::Lecture const &l) {
                return !l.forme.empty() && QChar(l.forme.front()).isUpper();
            });
        m.etiquettes = lexique::EtiquettesDeLectures(lectures);
        m.texte = Minuscules(mot);
        m.apresSigne = signe;
        signe = false;
        mots.push_back(std::move(m));
        i = j;
    }
    return mots;
}

void ChoixLectures::AppliqueRegles(uint32_t regles)
{
    std::size_t const n = mots.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string_view const mot = mots[i].texte;
        bool const enTete = i == 0 || mots[i].apresSigne;
        // A subject pronoun, or "ne": the clitics after it are pronouns, and
        // the first other word the verb they lean on.
        bool const sujet = (regles & kSujetAvantVerbe) &&
                           (Parmi(mot, kSujets) || (enTete && Parmi(mot, kSujetsEnTete)));
        bool const negation = (regles & kNegation) && (mot == u"ne"sv || mot == u"n'"sv);
        if (sujet || negation) {
            if (sujet)
                Garde(i, Bit(E::Pronom));
            std::size_t k = i + 1;
            while (Lie(k) && (regles & kClitiques) && Parmi(mots[k].texte, kMotsClitiques)) {
                Garde(k, Bit(E::Pronom));
                ++k;
            }
            if (negation && Lie(k) && Parmi(mots[k].texte, kNegations) && Lie(k + 1)) {
                // "ne pas manger": the infinitive after the negation.
                Garde(k + 1, kInfinitifs);
            } else if (Lie(k)) {
                Garde(k, negation ? kVerbesFinis | kInfinitifs : kVerbesFinis);
            }
        }
        if (!Lie(i + 1))
            continue;
        Masque const suivant = mots[i + 1].etiquettes;
        // A determiner the readings make sure opens a noun phrase: no
        // conjugated verb, no pronoun after it.
        if ((regles & kDeterminantAvantNom) && Seule(mots[i].etiquettes, E::Determinant))
            Retire(i + 1, kVerbesFinis | Bit(E::Pronom));
        // "le", "la", "les", "l'" before a word: a pronoun before a verb
        // alone, a determiner before a word that is no verb.
        if ((regles & kClitiques) && (mot == u"le"sv || mot == u"la"sv || mot == u"les"sv || mot == u"l'"sv)) {
            if ((suivant & kVerbes) != 0 && (suivant & ~kVerbes) == 0)
                Garde(i, Bit(E::Pronom));
            else if ((suivant & kVerbes) == 0 && (suivant & kNominaux) != 0)
                Garde(i, Bit(E::Determinant));
        }
        // "du", "des", "au", "aux" open a noun phrase; after "de" an
        // infinitive may stand ("de manger"), no conjugated verb.
        if (regles & kDeDuDes) {
            if (Parmi(mot, kContractes))
                Retire(i + 1, kVerbesFinis | kInfinitifs | Bit(E::Pronom));
            else if (mot == u"de"sv || mot == u"d'"sv)
                Retire(i + 1, kVerbesFinis);
        }
        // Between a sure determiner and a sure noun, a word that is also an
        // adjective is the adjective ("les petits chats").
        if ((regles & kAdjectifAvantNom) && Seule(mots[i].etiquettes, E::Determinant) && Lie(i + 2) &&
            (suivant & Bit(E::Adjectif)) && Seule(mots[i + 2].etiquettes, E::Nom))
            Garde(i + 1, Bit(E::Adjectif));
    }
}

} // namespace regles::fr
