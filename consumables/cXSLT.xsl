<?xml version="1.0" encoding="UTF-8"?>
<!-- The fax order form: the shop's logo, the purchase-order number, the delivery and billing
     addresses, one row per basket line with its chosen values, and the totals. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/Order">
    <html>
      <head>
        <title>Order <xsl:value-of select="@po"/></title>
      </head>
      <body>
        <xsl:if test="string(logoheader)">
          <p><img src="{logoheader}" alt=""/></p>
        </xsl:if>
        <h2>Order form</h2>
        <p>Purchase order number: <b><xsl:value-of select="@po"/></b></p>
        <table width="100%" cellpadding="4">
          <tr>
            <td valign="top" width="50%">
              <b>Deliver to:</b>
              <xsl:apply-templates select="addressinfo"/>
            </td>
            <td valign="top" width="50%">
              <b>Invoice to:</b>
              <xsl:apply-templates select="billingaddressinfo"/>
            </td>
          </tr>
        </table>
        <table width="100%" border="1" cellspacing="0" cellpadding="4">
          <tr>
            <th align="left">Quantity</th>
            <th align="left">Product</th>
            <th align="left">Code</th>
            <th align="right">Unit price</th>
            <th align="right">Price</th>
          </tr>
          <xsl:for-each select="basketItem">
            <tr>
              <td><xsl:value-of select="quantity"/></td>
              <td>
                <xsl:value-of select="product/name"/>
                <xsl:for-each select="product/option[value]">
                  <br/>
                  <xsl:value-of select="name"/>
                  <xsl:text>: </xsl:text>
                  <xsl:for-each select="value">
                    <xsl:if test="position() &gt; 1">, </xsl:if>
                    <xsl:value-of select="name"/>
                  </xsl:for-each>
                </xsl:for-each>
              </td>
              <td><xsl:value-of select="product/SKU"/></td>
              <td align="right"><xsl:value-of select="format-number(unitprice, '0.00')"/></td>
              <td align="right"><xsl:value-of select="format-number(price, '0.00')"/></td>
            </tr>
          </xsl:for-each>
        </table>
        <table align="right" cellpadding="4">
          <tr><td>Goods:</td><td align="right"><xsl:value-of select="netprice"/></td></tr>
          <tr><td>Shipping:</td><td align="right"><xsl:value-of select="shipping"/></td></tr>
          <tr><td>Goods and shipping:</td><td align="right"><xsl:value-of select="grossprice"/></td></tr>
          <tr><td>VAT:</td><td align="right"><xsl:value-of select="vat"/></td></tr>
          <tr><td><b>Total:</b></td><td align="right"><b><xsl:value-of select="totalprice"/></b></td></tr>
        </table>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="addressinfo | billingaddressinfo">
    <xsl:for-each select="name | companyname | address1 | address2 | city | state | postcode | country">
      <xsl:if test="string(.)">
        <br/><xsl:value-of select="."/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
