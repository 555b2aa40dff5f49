$KWExportHeader$w_stock.srw
$KWExportComments$Stock by shelf
forward
global type w_stock from w_base
end type
type rp_stock from u_grid within w_stock
end type
end forward

global type w_stock from w_base
string title = "Stock"
string menuname = "m_base"
end type
global w_stock w_stock

event open;rp_stock.Retrieve()
end event

type rp_stock from u_grid within w_stock
string dataobject = "r_stock"
end type
