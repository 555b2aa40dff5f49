$KWExportHeader$w_customers.srw
$KWExportComments$Finds a customer
forward
global type w_customers from w_base
end type
type sle_name from singlelineedit within w_customers
end type
type rp_customers from u_grid within w_customers
end type
end forward

global type w_customers from w_base
string title = "Customers"
end type
global w_customers w_customers

type sle_name from singlelineedit within w_customers
end type

event modified;rp_customers.Retrieve(text + "%")
end event

type rp_customers from u_grid within w_customers
string dataobject = "r_customers"
end type
