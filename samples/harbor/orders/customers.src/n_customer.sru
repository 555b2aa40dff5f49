$KWExportHeader$n_customer.sru
$KWExportComments$A customer and their credit
forward
global type n_customer from nonvisualobject
end type
end forward

global type n_customer from nonvisualobject
end type
global n_customer n_customer

type variables
public string is_name
public s_address istr_address
private decimal id_credit_limit
end variables

forward prototypes
public function boolean of_may_order (decimal ad_total)
end prototypes

public function boolean of_may_order (decimal ad_total);return ad_total <= id_credit_limit
end function
