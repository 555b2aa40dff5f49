$KWExportHeader$n_pricing.sru
$KWExportComments$Discounts and tax
forward
global type n_pricing from nonvisualobject
end type
end forward

global type n_pricing from nonvisualobject
end type
global n_pricing n_pricing

type variables
constant decimal VOLUME_LIMIT = 2500
end variables

forward prototypes
public function decimal of_discounted (decimal ad_total)
end prototypes

public function decimal of_discounted (decimal ad_total);// Large orders get five percent off.
if ad_total >= VOLUME_LIMIT then return ad_total * 0.95
return ad_total
end function
