$KWExportHeader$w_order_entry.srw
$KWExportComments$Enters or changes one order
forward
global type w_order_entry from w_dialog
end type
type cb_ok from w_dialog`cb_ok within w_order_entry
end type
type rp_lines from u_grid within w_order_entry
end type
type st_total from statictext within w_order_entry
end type
type tab_details from tab within w_order_entry
end type
type tabpage_notes from userobject within tab_details
end type
type mle_notes from multilineedit within tabpage_notes
end type
end forward

type str_line_total from structure within w_order_entry
	long line_count
	decimal total
	string currency
end type

global type w_order_entry from w_dialog
string title = "Order"
end type
global w_order_entry w_order_entry

type variables
private long il_order_id
private n_pricing in_pricing
end variables

forward prototypes
public function decimal of_total () throws ex_no_lines
public function integer of_fill_lines (ref long al_rows[], string as_filter) throws ex_no_lines, ex_filter
end prototypes

public function decimal of_total () throws ex_no_lines;decimal ld_total
long ll_row
for ll_row = 1 to rp_lines.RowCount()
	ld_total += rp_lines.GetItemDecimal(ll_row, "price")
next
return in_pricing.of_discounted(ld_total)
end function

public function integer of_fill_lines (ref long al_rows[], string as_filter) throws ex_no_lines, ex_filter;long ll_row
for ll_row = 1 to rp_lines.RowCount()
	al_rows[ll_row] = rp_lines.GetItemNumber(ll_row, "product_id")
next
return rp_lines.RowCount()
end function

event open;il_order_id = Message.DoubleParm
rp_lines.Retrieve(il_order_id)
end event

type cb_ok from w_dialog`cb_ok within w_order_entry
string text = "&Save"
end type

type rp_lines from u_grid within w_order_entry
string dataobject = "r_order_lines"
end type

event itemchanged;ib_changed = true
st_total.text = f_format_money(of_total())
end event

type st_total from statictext within w_order_entry
alignment alignment = right!
end type

type tab_details from tab within w_order_entry
end type

type tabpage_notes from userobject within tab_details
string text = "Notes"
end type

type mle_notes from multilineedit within tabpage_notes
end type
