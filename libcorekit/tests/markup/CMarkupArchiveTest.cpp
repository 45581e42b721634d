/*
 * Checks an XML document that is read and built through moving positions rather than node objects,
 * and an archive class with the same calls plus typed values, a name prefix, searches by attribute
 * and files. Calls act on a current element or on its current child. Searches run forward from
 * there and the reset calls put the position back, so many checks depend on the calls just before
 * them. Refused input must leave an error text and an empty document, and files are written when
 * an archive is closed, if its mode asks for it.
 */
#include "libcorekit/markup/CMarkupArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DocumentXml, NavigatesLevelsWithThreePositions)
{
    nbk::DocumentXml d;
    ASSERT_TRUE(d.SetDoc(QStringLiteral("<Config><A><k>1</k><k>2</k><j>x</j></A><B/></Config>")));
    EXPECT_FALSE(d.FindChildElem(QStringLiteral("absent")));
    d.ResetPos();
    ASSERT_TRUE(d.FindElem(QStringLiteral("Config")));
    ASSERT_TRUE(d.FindChildElem(QStringLiteral("B")));
    EXPECT_EQ(d.GetChildTagName(), "B");
    // A comes before B and searches only go forward, so A cannot be found from B without this
    // reset.
    d.ResetChildPos();
    ASSERT_TRUE(d.FindChildElem(QStringLiteral("A")));
    // The current child A becomes the current element, and the searches that follow look among its
    // own children.
    ASSERT_TRUE(d.IntoElem());
    EXPECT_EQ(d.GetTagName(), "A");
    ASSERT_TRUE(d.FindChildElem(QStringLiteral("k")));
    EXPECT_EQ(d.GetChildData(), "1");
    // The same call again moves on to the next k. After the second one it fails, since only j
    // remains.
    ASSERT_TRUE(d.FindChildElem(QStringLiteral("k")));
    EXPECT_EQ(d.GetChildData(), "2");
    EXPECT_FALSE(d.FindChildElem(QStringLiteral("k")));
    // Going out restores both positions: the parent is current again and the element just left, A,
    // is its current child. From the root there is no further way out.
    ASSERT_TRUE(d.OutOfElem());
    EXPECT_EQ(d.GetTagName(), "Config");
    EXPECT_EQ(d.GetChildTagName(), "A");
    EXPECT_FALSE(d.OutOfElem());
}

TEST(DocumentXml, KeepsTextAsWrittenAndDecodesEntities)
{
    nbk::DocumentXml d;
    ASSERT_TRUE(d.SetDoc(QStringLiteral("<r a=\"&lt;&amp;&quot;\"><t> 1 </t><c><![CDATA[<x>]]></c><e/></r>")));
    ASSERT_TRUE(d.FindElem());
    EXPECT_EQ(d.GetAttrib(QStringLiteral("a")), "<&\"");
    EXPECT_EQ(d.GetAttrib(QStringLiteral("absent")), "");
    ASSERT_TRUE(d.FindChildElem(QStringLiteral("t")));
    EXPECT_EQ(d.GetChildData(), " 1 ");
    // Without a name the search takes whichever child comes next: first c, whose CDATA text is
    // returned without its wrapper, then e, which has no text.
    ASSERT_TRUE(d.FindChildElem());
    EXPECT_EQ(d.GetChildData(), "<x>");
    ASSERT_TRUE(d.FindChildElem());
    EXPECT_EQ(d.GetChildData(), "");
}

TEST(DocumentXml, RefusesMalformedTruncatedAndExternalInput)
{
    char const *const mauvais[] = {
        "<a><b></a>",
        "<a>",
        "<a></a><b></b>",
        "texte",
        "<a x=1/>",
        "<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/x.dtd\"><a>&ext;</a>",
        "<!DOCTYPE a [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><a>&ext;</a>",
    };
    for (char const *texte : mauvais) {
        nbk::DocumentXml d;
        QString const t = QString::fromUtf8(texte);
        // For the external entities either outcome is allowed, since a parser may refuse the text
        // or skip the entity. What matters is that no file content appears in the data.
        bool const lu = d.SetDoc(t);
        if (lu) {
            // A reader that accepts the external entity must not have loaded it.
            d.ResetPos();
            ASSERT_TRUE(d.FindElem()) << texte;
            EXPECT_FALSE(d.GetData().contains(QStringLiteral("root"))) << texte;
        } else {
            EXPECT_FALSE(d.GetError().isEmpty()) << texte;
            EXPECT_TRUE(d.EstVide()) << texte;
        }
    }
    // The loop above would also pass if these texts were accepted, so their refusal is demanded
    // separately. One object serves for all three, which shows that a failed read does not block
    // the next.
    nbk::DocumentXml d;
    EXPECT_FALSE(d.SetDoc(QStringLiteral("<a><b></a>")));
    EXPECT_FALSE(d.SetDoc(QStringLiteral("<a>")));
    EXPECT_FALSE(d.SetDoc(QStringLiteral("<a></a><b/>")));
}

TEST(DocumentXml, BoundsDepthAndEntityExpansion)
{
    QString profond;
    for (int i = 0; i < 2000; ++i)
        profond += QStringLiteral("<a>");
    nbk::DocumentXml d;
    EXPECT_FALSE(d.SetDoc(profond));
    QString bombe = QStringLiteral("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">");
    QString precedent = QStringLiteral("a");
    // Each level names the previous one ten times, so after eight levels full expansion would give
    // 100 million copies of the first entity.
    for (int i = 0; i < 8; ++i) {
        QString const nom = QStringLiteral("e%1").arg(i);
        bombe += QStringLiteral("<!ENTITY %1 \"").arg(nom);
        for (int k = 0; k < 10; ++k)
            bombe += QStringLiteral("&%1;").arg(precedent);
        bombe += QStringLiteral("\">");
        precedent = nom;
    }
    bombe += QStringLiteral("]><r>&%1;</r>").arg(precedent);
    nbk::DocumentXml b;
    // Refusing the text is enough. If it is accepted, the expansion must have been held under a
    // million characters.
    if (b.SetDoc(bombe)) {
        b.ResetPos();
        ASSERT_TRUE(b.FindElem());
        EXPECT_LT(b.GetData().size(), 1000000);
    }
}

TEST(DocumentXml, BuildsAndWritesBackADocument)
{
    nbk::DocumentXml d;
    ASSERT_TRUE(d.AddElem(QStringLiteral("racine")));
    // A document has a single root, so the second one is refused. The position stays on racine,
    // which receives the attribute added next.
    EXPECT_FALSE(d.AddElem(QStringLiteral("deuxiemeRacine")));
    ASSERT_TRUE(d.AddAttrib(QStringLiteral("v"), QStringLiteral("1 & 2")));
    ASSERT_TRUE(d.AddChildElem(QStringLiteral("a"), QStringLiteral("é<")));
    ASSERT_TRUE(d.AddChildElem(QStringLiteral("b")));
    // Goes to the child added last, b, and not to the current element.
    ASSERT_TRUE(d.AddChildAttrib(QStringLiteral("x"), QStringLiteral("y")));
    // Makes b the current element, so that c is added beneath b and not beside it.
    ASSERT_TRUE(d.IntoElem());
    ASSERT_TRUE(d.AddChildElem(QStringLiteral("c"), QStringLiteral("3")));
    d.ResetPos();
    QString const texte = d.GetDoc();

    nbk::DocumentXml relu;
    // Reading the text back proves that the ampersand and the bracket were escaped on writing;
    // left as they are, they would make the text malformed.
    ASSERT_TRUE(relu.SetDoc(texte)) << texte.toStdString();
    ASSERT_TRUE(relu.FindElem(QStringLiteral("racine")));
    EXPECT_EQ(relu.GetAttrib(QStringLiteral("v")), "1 & 2");
    ASSERT_TRUE(relu.FindChildElem(QStringLiteral("a")));
    EXPECT_EQ(relu.GetChildData(), "é<");
    ASSERT_TRUE(relu.FindChildElem(QStringLiteral("b")));
    EXPECT_EQ(relu.GetChildAttrib(QStringLiteral("x")), "y");
    ASSERT_TRUE(relu.IntoElem());
    ASSERT_TRUE(relu.FindChildElem(QStringLiteral("c")));
    EXPECT_EQ(relu.GetChildData(), "3");
}

TEST(CMarkupArchive, TypedAddersWriteTheirTextForms)
{
    struct Cas {
        double valeur;
        // Numbers are written with six significant digits and an exponent where that is shorter,
        // so 3.14159265 loses its last digits and does not come back exactly.
        char const *texte;
    } const cas[] = {{0.1, "0.1"}, {1e20, "1e+20"}, {3.14159265, "3.14159"}, {0.000001, "1e-06"}, {-2, "-2"}};
    for (auto const &c : cas) {
        // A new archive for each value, because AddElemDouble creates the root and a document
        // takes only one.
        CMarkupArchive a;
        ASSERT_TRUE(a.AddElemDouble(QStringLiteral("d"), c.valeur));
        EXPECT_EQ(a.GetData(), c.texte);
    }
    CMarkupArchive a;
    // The largest 32-bit unsigned value, which would come out as -1 if it passed through a signed
    // conversion.
    ASSERT_TRUE(a.AddElemUINT(QStringLiteral("u"), 4294967295u));
    EXPECT_EQ(a.GetData(), "4294967295");
    ASSERT_TRUE(a.AddChildElemLong(QStringLiteral("l"), -7));
    EXPECT_EQ(a.GetChildData(), "-7");
    ASSERT_TRUE(a.AddChildElemBool(QStringLiteral("b"), true));
    EXPECT_EQ(a.GetChildData(), "true");
    ASSERT_TRUE(a.AddAttribBool(QStringLiteral("f"), false));
    EXPECT_EQ(a.GetAttrib(QStringLiteral("f")), "false");
    // The attribute goes to the child added last, b, while f just above went to the current
    // element u.
    ASSERT_TRUE(a.AddChildAttribFloat(QStringLiteral("x"), 0.5f));
    EXPECT_EQ(a.GetChildAttrib(QStringLiteral("x")), "0.5");
}

TEST(CMarkupArchive, TypedGettersScanLikeTheCFormats)
{
    // Only the exact lower-case word counts as true; no case folding and no trimming take place.
    EXPECT_FALSE(CMarkupArchive::ToBool(QStringLiteral("True")));
    EXPECT_FALSE(CMarkupArchive::ToBool(QStringLiteral(" true")));
    EXPECT_TRUE(CMarkupArchive::ToBool(QStringLiteral("true")));
    // Leading white space is skipped and the longest numeric beginning is used, or 0 if there is
    // none. So +4.5e1x gives 4 as an integer, which stops at the point, and 45 as a double. A
    // negative number read as unsigned wraps: -3 becomes 4294967296 - 3 = 4294967293. A value that
    // is too large is held at the limit of the integer type.
    struct Cas {
        char const *texte;
        int entier;
        unsigned int nonSigne;
        double reel;
    } const cas[] = {
        {"12abc", 12, 12u, 12.0},     {"abc", 0, 0u, 0.0},         {"  -3", -3, 4294967293u, -3.0},
        {"+4.5e1x", 4, 4u, 45.0},     {"", 0, 0u, 0.0},            {"99999999999", 2147483647, 4294967295u, 99999999999.0},
        {"-", 0, 0u, 0.0},            {"\t7\n", 7, 7u, 7.0},
    };
    for (auto const &c : cas) {
        QString const t = QString::fromUtf8(c.texte);
        EXPECT_EQ(CMarkupArchive::ToInt(t), c.entier) << c.texte;
        EXPECT_EQ(CMarkupArchive::ToUINT(t), c.nonSigne) << c.texte;
        EXPECT_DOUBLE_EQ(CMarkupArchive::ToDouble(t), c.reel) << c.texte;
    }
}

TEST(CMarkupArchive, NamespacePrefixesOnlyTheNameTakingOperations)
{
    CMarkupArchive a;
    ASSERT_TRUE(a.SetNameSpace(QStringLiteral("xs")));
    EXPECT_EQ(a.GetNameSpace(), "xs");
    ASSERT_TRUE(a.AddElem(QStringLiteral("item")));
    EXPECT_EQ(a.GetTagName(), "xs:item");
    // The typed adder writes the name as given, even with a prefix set; AddElem above put xs in
    // front of the same name.
    ASSERT_TRUE(a.AddChildElemBool(QStringLiteral("item"), true));
    EXPECT_EQ(a.GetChildTagName(), "item");
    ASSERT_TRUE(a.AddChildElem(QStringLiteral("sous"), QStringLiteral("3")));
    // The child just added is the current one, and a forward search from it would miss it.
    a.ResetChildPos();
    // The starting value shows that a failed search leaves the caller's variable untouched.
    int n = -1;
    EXPECT_FALSE(a.FindGetChildData(QStringLiteral("absent"), n));
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(a.FindGetChildData(QStringLiteral("sous"), n));
    EXPECT_EQ(n, 3);
}

TEST(CMarkupArchive, VectorsRoundTripThroughText)
{
    std::vector<double> v{1.5, 2, 0.000001};
    QString t;
    CMarkupArchive::VectorToString(v, t);
    EXPECT_EQ(t, "1.5 2 1e-06 ");
    // One value more than fits on a line: 100 times a digit and a space make 200 characters, so
    // the line break stands at index 200 and the last value follows it. The earlier content of t
    // is replaced, not extended.
    std::vector<double> cent(101, 1.0);
    CMarkupArchive::VectorToString(cent, t);
    EXPECT_EQ(t.count(u'\n'), 1);
    EXPECT_EQ(t.indexOf(u'\n'), 200);
    EXPECT_TRUE(t.endsWith(QStringLiteral("\n1 ")));

    // Starts longer than any result below and with other values, so leftovers from the old content
    // would show.
    std::vector<double> lu(5, 9.0);
    CMarkupArchive::StringToVector(QStringLiteral("1.5 2 1e-06 "), lu);
    EXPECT_EQ(lu, (std::vector<double>{1.5, 2, 0.000001}));
    // Reading stops at the first thing that is not a number, and what follows is lost: the 3 is
    // never reached. In 1.5abc the leading number is still kept before the stop.
    CMarkupArchive::StringToVector(QStringLiteral("1 2 x 3"), lu);
    EXPECT_EQ(lu, (std::vector<double>{1, 2}));
    CMarkupArchive::StringToVector(QStringLiteral("4 5"), lu);
    EXPECT_EQ(lu, (std::vector<double>{4, 5}));
    CMarkupArchive::StringToVector(QStringLiteral("1.5abc 2"), lu);
    EXPECT_EQ(lu, (std::vector<double>{1.5}));
    CMarkupArchive::StringToVector(QString(), lu);
    EXPECT_TRUE(lu.empty());
}

TEST(CMarkupArchive, FindsElementsByAttribute)
{
    CMarkupArchive a;
    ASSERT_TRUE(a.OpenString(QStringLiteral(
        "<r><e id=\"1\"><c n=\"a\"/><c n=\"b\">B</c></e><f id=\"2\"/><e id=\"2\">deux</e><e/></r>")));
    ASSERT_TRUE(a.FindElem(QStringLiteral("r")));
    ASSERT_TRUE(a.IntoElem());
    // An empty element name or attribute name is not a wildcard; the search fails and the position
    // still allows the next one to succeed.
    EXPECT_FALSE(a.FindElemAttrib(QString(), QStringLiteral("id"), QStringLiteral("2")));
    EXPECT_FALSE(a.FindElemAttrib(QStringLiteral("e"), QString(), QStringLiteral("2")));
    // Name and attribute must both match: the first e has another id and f has another name, so
    // both are passed over.
    ASSERT_TRUE(a.FindElemAttrib(QStringLiteral("e"), QStringLiteral("id"), QStringLiteral("2")));
    EXPECT_EQ(a.GetData(), "deux");
    // The only e left has no id attribute. The search does not wrap round, hence the reset before
    // looking for id 1, which lies further back.
    EXPECT_FALSE(a.FindElemAttrib(QStringLiteral("e"), QStringLiteral("id"), QStringLiteral("2")));
    a.ResetMainPos();
    ASSERT_TRUE(a.FindElemAttrib(QStringLiteral("e"), QStringLiteral("id"), QStringLiteral("1")));
    ASSERT_TRUE(a.FindChildElemAttrib(QStringLiteral("c"), QStringLiteral("n"), QStringLiteral("b")));
    EXPECT_EQ(a.GetChildData(), "B");
    EXPECT_FALSE(a.FindChildElemAttrib(QStringLiteral("c"), QStringLiteral("n"), QStringLiteral("a")));
}

TEST(CMarkupArchive, CloseWritesOnlyWhenAskedAndReportsFailures)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    CMarkupArchive ferme;
    // Closing an archive that was never opened is reported as a failure.
    EXPECT_FALSE(ferme.Close());

    QString const sansEcriture = dossier.filePath(QStringLiteral("sans.xml"));
    CMarkupArchive a;
    // No write flag is set, so closing succeeds yet leaves no file, and the content is dropped.
    ASSERT_TRUE(a.Open(sansEcriture, true));
    ASSERT_TRUE(a.AddElem(QStringLiteral("r")));
    EXPECT_TRUE(a.Close());
    EXPECT_FALSE(QFile::exists(sansEcriture));

    QString const avec = dossier.filePath(QStringLiteral("avec.xml"));
    CMarkupArchive b(CMarkupArchive::ArchiveModeCreate | CMarkupArchive::ArchiveModeWriteOnClose);
    ASSERT_TRUE(b.Open(avec, true));
    ASSERT_TRUE(b.AddElem(QStringLiteral("r"), QStringLiteral("àé€")));
    EXPECT_TRUE(b.Close());
    // The file is read as raw bytes, to check the declaration and the UTF-8 encoding without help
    // from the class under test.
    QFile f(avec);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray const octets = f.readAll();
    EXPECT_TRUE(octets.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"));
    EXPECT_TRUE(octets.contains(QStringLiteral("àé€").toUtf8()));

    CMarkupArchive relu;
    ASSERT_TRUE(relu.Open(avec, false));
    EXPECT_TRUE(relu.IsLoading());
    ASSERT_TRUE(relu.FindElem(QStringLiteral("r")));
    EXPECT_EQ(relu.GetData(), "àé€");

    // The folder does not exist, but opening for creation does not touch the disk, so the error
    // appears only in the result of Close. The archive counts as closed even then.
    CMarkupArchive impossible(CMarkupArchive::ArchiveModeWriteOnClose);
    ASSERT_TRUE(impossible.Open(dossier.filePath(QStringLiteral("absent/x.xml")), true));
    ASSERT_TRUE(impossible.AddElem(QStringLiteral("r")));
    EXPECT_FALSE(impossible.Close());
    EXPECT_FALSE(impossible.IsOpen());

    CMarkupArchive manquant;
    EXPECT_FALSE(manquant.Open(dossier.filePath(QStringLiteral("manquant.xml")), false));
    CMarkupArchive nul;
    EXPECT_FALSE(nul.OpenString(QString()));
}

TEST(CMarkupArchive, CopiesAreIndependent)
{
    CMarkupArchive a;
    ASSERT_TRUE(a.AddElem(QStringLiteral("r"), QStringLiteral("1")));
    // The copy takes over the position as well as the content: SetData acts on r without a new
    // search.
    CMarkupArchive b(a);
    ASSERT_TRUE(b.SetData(QStringLiteral("2")));
    EXPECT_EQ(a.GetData(), "1");
    EXPECT_EQ(b.GetData(), "2");
}

} // namespace
