$KWExportHeader$w_orders.srw
$KWExportComments$The list of open orders
forward
global type w_orders from w_base
end type
type rp_orders from u_grid within w_orders
end type
end forward

global type w_orders from w_base
string title = "Orders"
string menuname = "m_orders"
end type
global w_orders w_orders

event open;rp_orders.Retrieve()
end event

type rp_orders from u_grid within w_orders
string dataobject = "r_open_orders"
end type

event doubleclicked;OpenWithParm(w_order_entry, GetItemNumber(row, "order_id"))
end event
