<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the language guides' articles. The article is our guides' small XHTML
  subset (headings, paragraphs, inline emphasis, line breaks and links to other
  articles of the guides), followed by its see-also links. Only that subset is
  written back: any other element keeps its text alone, and a link goes only to
  another article of the guides.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:h="http://www.w3.org/1999/xhtml" xmlns="http://www.w3.org/1999/xhtml"
                exclude-result-prefixes="h">
  <xsl:include href="../Ling/AffichageDictionnaires/dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'guides'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="h:html">
    <article class="article_guide"><xsl:apply-templates select="h:body/node()"/></article>
  </xsl:template>

  <xsl:template match="h:head | h:title"/>

  <xsl:template match="h:h1 | h:h2 | h:h3 | h:h4 | h:p | h:i | h:em | h:s | h:sup | h:sub">
    <xsl:element name="{local-name()}"><xsl:apply-templates/></xsl:element>
  </xsl:template>

  <xsl:template match="h:br">
    <br/>
  </xsl:template>

  <!-- The places a guide search found, and the anchor before the first one,
       as the other pages of the program mark them. -->
  <xsl:template match="h:span[@class = 'surlignement']">
    <mark class="surlignay"><xsl:apply-templates/></mark>
  </xsl:template>

  <xsl:template match="h:a[@name = 'PremierSurlignement' and not(@href)]">
    <a id="premierSurlignement"/>
  </xsl:template>

  <!-- A link names another article's file: no scheme, no folder. -->
  <xsl:template match="h:a">
    <xsl:call-template name="qv-lien-article">
      <xsl:with-param name="fichier" select="string(@href)"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="qv-lien-article">
    <xsl:param name="fichier"/>
    <xsl:choose>
      <xsl:when test="$fichier != '' and not(contains($fichier, ':')) and not(contains($fichier, '/'))
                      and not(contains($fichier, '\')) and not(starts-with($fichier, '.'))">
        <a class="lien_article" href="{$fichier}"><xsl:apply-templates/></a>
      </xsl:when>
      <xsl:otherwise><span class="lien_article"><xsl:apply-templates/></span></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="h:*">
    <span class="{local-name()}"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="page_titre">
    <div class="page_titre"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="voir_aussi">
    <nav class="voir_aussi">
      <ul><xsl:apply-templates select="lien_article"/></ul>
    </nav>
  </xsl:template>

  <xsl:template match="voir_aussi/lien_article">
    <li>
      <xsl:call-template name="qv-lien-article">
        <xsl:with-param name="fichier" select="concat(@r, '.xml')"/>
      </xsl:call-template>
    </li>
  </xsl:template>
</xsl:stylesheet>
